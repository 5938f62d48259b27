#pragma once

#include "Platform.Skin.h"

#include <QObject>
#include <optional>

// The look every editor of the application takes while it has the focus: a
// thick border in one colour on a background of another. There is one, the
// application's default; until both colours are set, focused editors keep
// the skin's own look. Each change draws the application again.
class TEditStyleController final : public QObject
{
    Q_OBJECT

public:
    explicit TEditStyleController(QObject* AParent = nullptr);
    // The skin's own look returns.
    ~TEditStyleController() override;

    std::optional<TColor> FocusedBorderColor() const { return FFocusedBorderColor; }
    void SetFocusedBorderColor(TColor AColor);
    std::optional<TColor> FocusedColor() const { return FFocusedColor; }
    void SetFocusedColor(TColor AColor);

private:
    void Apply();

    std::optional<TColor> FFocusedBorderColor;
    std::optional<TColor> FFocusedColor;
};

#pragma once

#include "Nx.Dialogs.h"
#include "ui/platform/Platform.Popup.h"

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <memory>

class QLabel;
class QWidget;

// A short confirmation at the bottom edge of a window. Every snackbar drives
// the one notice of the process, so at most one is ever on screen and a
// setter changes the notice at once, also one another snackbar showed.
class IDialogsSnackbar
{
public:
    virtual ~IDialogsSnackbar() = default;
    // Takes the kind's 16-pixel picture; a picture that cannot be read raises
    // its resource error and leaves the notice's picture as it was.
    virtual IDialogsSnackbar& SetKind(TDialogsKindEnum AKind) = 0;
    virtual IDialogsSnackbar& SetMessage(const QString& AMessage) = 0;
    // Slides the notice in at AOwnerControl's bottom edge; it slides out
    // SnackbarDurationTimeInMs after the last Show.
    virtual void Show(QWidget* AOwnerControl) = 0;
};

class TDialogsSnackbar final : public IDialogsSnackbar
{
public:
    explicit TDialogsSnackbar(const TDialogsConfig& AConfig);

    IDialogsSnackbar& SetKind(TDialogsKindEnum AKind) override;
    IDialogsSnackbar& SetMessage(const QString& AMessage) override;
    void Show(QWidget* AOwnerControl) override;

private:
    const TDialogsConfig FDialogsConfig;
};

class TDialogsSnackbarFactory final
{
public:
    TDialogsSnackbarFactory() = delete;

    static std::shared_ptr<IDialogsSnackbar> New(const TDialogsConfig& AConfig);
};

// The notice all snackbars share: a strip with a picture and a line of text,
// and the timer that hides it. Made on first use as a child of the
// application object (no widget may exist before it) and gone with it; its
// strip is made the first time it is shown and belongs to the window it is
// shown at, so it is made anew, with the same picture and text, after that
// window has gone.
class TDialogsSnackbarNotice final : public QObject
{
    Q_OBJECT

public:
    static TDialogsSnackbarNotice& Instance();
    // Null before the first use.
    static TDialogsSnackbarNotice* Existing();

    // AName says in words what the picture shows (the notice's kind).
    void SetPicture(const QPixmap& APicture, const QString& AName = QString());
    void SetText(const QString& AText);
    void Show(QWidget* AOwnerControl);
    void Hide();

    const QPixmap& Picture() const { return FPicture; }
    const QString& Text() const { return FText; }
    bool IsShown() const;
    // Null until first shown, and after the window it was shown at has gone.
    TSlideInStrip* Strip() const { return FStrip; }
    const QTimer& Timer() const { return FTimer; }

private:
    explicit TDialogsSnackbarNotice(QObject* AParent);
    void MakeStrip();

    QTimer FTimer;
    QPixmap FPicture;
    QString FPictureName;
    QString FText;
    QPointer<TSlideInStrip> FStrip;
    QPointer<QLabel> FImage;
    QPointer<QLabel> FLabel;
};

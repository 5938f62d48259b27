#pragma once

#include "ui/base/Base.DataModule.h"

class TEditStyleController;
class TLocalizer;

// The terminal's one data module, created before anything else is shown and
// kept until the program ends: Qt's own texts in Brazilian Portuguese, and
// focused editors drawn in the skin's selection colours.
class TSystemMainModule final : public TBaseDataModule
{
    Q_OBJECT

public:
    explicit TSystemMainModule(QObject* AOwner = nullptr);
    ~TSystemMainModule() override;

    TEditStyleController* DefaultEditStyleController() const { return FDefaultEditStyleController; }
    TLocalizer* Localizer() const { return FLocalizer; }

    // Loads and activates the translated texts; a missing resource raises
    // EResNotFound.
    void LoadLocalizer();

    // The inherited colours, then the focused editor's border from
    // "SpreadSheetSelectionColor" and its background from "SelectionColor".
    void OnPaletteChanged(TSkinPaletteEnum APalette) override;

private:
    TEditStyleController* FDefaultEditStyleController;
    TLocalizer* FLocalizer;
};

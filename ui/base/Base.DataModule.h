#pragma once

#include "ui/skin/Nx.Skin.h"

#include <QObject>

// Base of the data modules: non-visual holders of application-wide settings
// that follow skin changes from creation to destruction. A data module is not
// told the skin in force when created; it first hears of the next change.
class TBaseDataModule : public QObject, public ISkinListener
{
    Q_OBJECT

public:
    explicit TBaseDataModule(QObject* AOwner = nullptr);
    ~TBaseDataModule() override;

    void OnSkinChanged(TSkinNameEnum ASkin) override;
    // Unfocused selections keep the skin's selection colour.
    void OnPaletteChanged(TSkinPaletteEnum APalette) override;
};

/*
 * Ties each data module to the skin's listeners from construction to destruction; on a palette
 * change, the colour named InactiveColor takes the current selection colour.
 */
#include "Base.DataModule.h"

TBaseDataModule::TBaseDataModule(QObject* AOwner) : QObject(AOwner)
{
    TSkin::AddListener(this);
}

TBaseDataModule::~TBaseDataModule()
{
    TSkin::RemoveListener(this);
}

void TBaseDataModule::OnSkinChanged(TSkinNameEnum) {}

void TBaseDataModule::OnPaletteChanged(TSkinPaletteEnum)
{
    TSkinColors::SetColorByName(QStringLiteral("InactiveColor"), TSkinColors::GetSelectionColor());
}

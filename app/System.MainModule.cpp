/*
 * Creates the module's edit-style controller and localizer with the module as their owner, names
 * all three objects, and loads the translations before the constructor returns, so anything
 * LoadLocalizer throws leaves the constructor. On a palette change the base class is handled
 * first, and only then are the focused-editor colours taken from the skin.
 */
#include "System.MainModule.h"

#include "framework/Nx.ResourceUtils.h"
#include "ui/frontend/Frontend.Consts.h"
#include "ui/platform/Platform.EditStyle.h"
#include "ui/platform/Platform.Localizer.h"

TSystemMainModule::TSystemMainModule(QObject* AOwner)
    : TBaseDataModule(AOwner), FDefaultEditStyleController(new TEditStyleController(this)),
      FLocalizer(new TLocalizer(this))
{
    setObjectName(QStringLiteral("SystemMainModule"));
    FDefaultEditStyleController->setObjectName(QStringLiteral("DefaultEditStyleController"));
    FLocalizer->setObjectName(QStringLiteral("Localizer"));
    LoadLocalizer();
}

TSystemMainModule::~TSystemMainModule() = default;

void TSystemMainModule::LoadLocalizer()
{
    const QByteArray stream =
        TResourceUtils::SaveResourceToStream(TFrontendConsts::LocaleResourceName());
    FLocalizer->LoadFromStream(stream);
    FLocalizer->SetLocale(TFrontendConsts::LocalesCode());
    FLocalizer->SetActive(true);
}

void TSystemMainModule::OnPaletteChanged(TSkinPaletteEnum APalette)
{
    // The base call comes first, so the two focused colours below are applied last.
    TBaseDataModule::OnPaletteChanged(APalette);
    FDefaultEditStyleController->SetFocusedBorderColor(TSkinColors::GetSpreadSheetSelectionColor());
    FDefaultEditStyleController->SetFocusedColor(TSkinColors::GetSelectionColor());
}

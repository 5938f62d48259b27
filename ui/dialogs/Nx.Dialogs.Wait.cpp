/*
 * Holds the title and content until Show builds a single TWaitOverlay over the owner from them.
 * Close and the destructor destroy that overlay.
 */
#include "Nx.Dialogs.Wait.h"

#include "ui/platform/Platform.Wait.h"

TDialogsWait::TDialogsWait(QWidget* AOwner, const TDialogsConfig& AConfig)
    : FConfig(AConfig), FOwner(AOwner), FTitle(TDialogsConsts::WaitTitle()),
      FContent(TDialogsConsts::WaitContent())
{}

TDialogsWait::~TDialogsWait()
{
    Close();
}

IDialogsWait& TDialogsWait::SetTitle(const QString& ATitle)
{
    FTitle = ATitle;
    return *this;
}

IDialogsWait& TDialogsWait::SetContent(const QString& AContent)
{
    FContent = AContent;
    return *this;
}

IDialogsWait& TDialogsWait::Show()
{
    // An overlay that is already up is neither rebuilt nor given new texts, and an owner that has
    // been deleted reads as null here.
    if (FOverlay || !FOwner)
        return *this;
    // The picture is read first, so a missing one leaves nothing behind.
    const QPixmap background = TDialogsFunctions::LoadPicture(FConfig.WaitBackgroundResourceName);
    FOverlay = std::make_unique<TWaitOverlay>(
        FOwner, background, FTitle.isEmpty() ? TDialogsConsts::WaitTitle() : FTitle,
        FContent.isEmpty() ? TDialogsConsts::WaitContent() : FContent);
    return *this;
}

void TDialogsWait::Close()
{
    // Resetting an empty pointer does nothing, so repeated Close calls and the destructor's call
    // are harmless.
    FOverlay.reset();
}

std::shared_ptr<IDialogsWait> TDialogsWaitFactory::New(QWidget* AOwner,
                                                       const TDialogsConfig& AConfig)
{
    return std::make_shared<TDialogsWait>(AOwner, AConfig);
}

/*
 * Builds the application's message boxes and hands out its wait, progress and snackbar dialogs
 * from one process-wide container. TDialogsBuilder::Build fills the singleton container with a
 * configuration and an exception handle. Each TDialogs call then reads the container's current
 * configuration and presenter and makes a new TDialogsMessage. A message sets its caption, main
 * picture and buttons from its kind in its constructor, and its chainable setters fill the
 * platform box. ShowModal hands the box to the presenter and keeps the button result. Kinds
 * outside the five known ones get Question's caption, pictures and buttons.
 */
#include "Nx.Dialogs.h"

#include "Nx.Dialogs.Progress.h"
#include "Nx.Dialogs.Snackbar.h"
#include "Nx.Dialogs.Wait.h"

#include "framework/Nx.Format.h"
#include "framework/Nx.Functions.h"
#include "framework/Nx.ResourceUtils.h"
#include "ui/platform/Platform.Application.h"
#include "ui/platform/Platform.MessageBox.h"

namespace {

// True only for the five enumerators listed; a value cast from an integer outside them falls
// through to false, since the switch has no default.
bool IsKnownKind(TDialogsKindEnum AKind)
{
    switch (AKind) {
    case TDialogsKindEnum::Warning:
    case TDialogsKindEnum::Error:
    case TDialogsKindEnum::Information:
    case TDialogsKindEnum::Question:
    case TDialogsKindEnum::Success:
        return true;
    }
    return false;
}

// Unknown kinds get Question's pictures and buttons.
TDialogsKindEnum Served(TDialogsKindEnum AKind)
{
    return IsKnownKind(AKind) ? AKind : TDialogsKindEnum::Question;
}

// The platform icon for a footer note whose kind has no 16-pixel picture; Information, Question,
// Success and unknown kinds all get the Information icon.
TMessageBox::TStandardIcon StandardIcon(TDialogsKindEnum AKind)
{
    switch (AKind) {
    case TDialogsKindEnum::Warning:
        return TMessageBox::TStandardIcon::Warning;
    case TDialogsKindEnum::Error:
        return TMessageBox::TStandardIcon::Error;
    default:
        return TMessageBox::TStandardIcon::Information;
    }
}

// The fallback caption when the configuration has no DefaultTitle; empty while no application
// instance exists.
QString ApplicationTitle()
{
    const TApplication* application = TApplication::Instance();
    return application ? application->Title() : QString();
}

} // namespace

// The kind passes through Served first, so an unknown kind reads as Question's word.
QString TDialogsConsts::KindCaption(TDialogsKindEnum AKind)
{
    switch (Served(AKind)) {
    case TDialogsKindEnum::Warning:
        return QStringLiteral("Aviso");
    case TDialogsKindEnum::Error:
        return QStringLiteral("Erro");
    case TDialogsKindEnum::Information:
        return QStringLiteral("Informação");
    case TDialogsKindEnum::Success:
        return QStringLiteral("Sucesso");
    default:
        return QStringLiteral("Pergunta");
    }
}

// Question breaks out to the shared return below; Served has already turned unknown kinds into
// Question, so only Question reaches it. An empty name means the kind has no picture, and callers
// check for that.
QString TDialogsConfig::Icon16ResourceName(TDialogsKindEnum AKind) const
{
    switch (Served(AKind)) {
    case TDialogsKindEnum::Warning:
        return WarnIcon16ResourceName;
    case TDialogsKindEnum::Error:
        return ErrorIcon16ResourceName;
    case TDialogsKindEnum::Information:
        return InfoIcon16ResourceName;
    case TDialogsKindEnum::Success:
        return SuccessIcon16ResourceName;
    case TDialogsKindEnum::Question:
        break;
    }
    return QuestionIcon16ResourceName;
}

// Mirrors Icon16ResourceName for the 32-pixel pictures; an empty name makes the message
// constructor keep the standard Information icon.
QString TDialogsConfig::Icon32ResourceName(TDialogsKindEnum AKind) const
{
    switch (Served(AKind)) {
    case TDialogsKindEnum::Warning:
        return WarnIcon32ResourceName;
    case TDialogsKindEnum::Error:
        return ErrorIcon32ResourceName;
    case TDialogsKindEnum::Information:
        return InfoIcon32ResourceName;
    case TDialogsKindEnum::Success:
        return SuccessIcon32ResourceName;
    case TDialogsKindEnum::Question:
        break;
    }
    return QuestionIcon32ResourceName;
}

// Replaces rather than appends, so a second call discards the earlier details.
EDialogException& EDialogException::AddDetails(const QString& ADetails)
{
    FDetails = ADetails;
    return *this;
}

// Reads the resource's bytes and lets QPixmap detect the format; data it cannot decode raises
// Exception naming the resource, so a bad picture surfaces when the dialog is built, not when it
// is shown.
QPixmap TDialogsFunctions::LoadPicture(const QString& AResourceName)
{
    const QByteArray stream = TResourceUtils::SaveResourceToStream(AResourceName);
    QPixmap picture;
    if (!picture.loadFromData(stream))
        throw Exception(Format("Resource %s is not a valid picture", AResourceName));
    return picture;
}

// Ignores the kind and runs the box's own modal loop; exec returns the result of the button that
// closed it.
int TDialogsModalPresenter::Present(TDialogsKindEnum, TMessageBox& ABox)
{
    return ABox.exec();
}

namespace {

// The singleton's concrete container: the configuration and exception handle are fixed at
// construction, and only the presenter can be replaced.
class TDialogsContainer final : public IDialogsContainer
{
public:
    TDialogsContainer(const TDialogsConfig& ADialogsConfig,
                      TDialogsExceptionHandle AOnExceptionHandle);

    TDialogsConfig GetConfig() const override { return FConfig; }
    TDialogsExceptionHandle GetOnExceptionHandle() const override { return FOnExceptionHandle; }
    std::shared_ptr<IDialogsPresenter> GetPresenter() const override { return FPresenter; }
    void SetPresenter(std::shared_ptr<IDialogsPresenter> APresenter) override;

private:
    const TDialogsConfig FConfig;
    const TDialogsExceptionHandle FOnExceptionHandle;
    // Never null: the constructor and SetPresenter both fall back to a fresh modal presenter.
    std::shared_ptr<IDialogsPresenter> FPresenter;
};

} // namespace

TDialogsContainer::TDialogsContainer(const TDialogsConfig& ADialogsConfig,
                                     TDialogsExceptionHandle AOnExceptionHandle)
    : FConfig(ADialogsConfig), FOnExceptionHandle(std::move(AOnExceptionHandle)),
      FPresenter(std::make_shared<TDialogsModalPresenter>())
{}

void TDialogsContainer::SetPresenter(std::shared_ptr<IDialogsPresenter> APresenter)
{
    // A null argument installs a new modal presenter, so GetPresenter stays non-null for every
    // later message.
    FPresenter = APresenter ? std::move(APresenter) : std::make_shared<TDialogsModalPresenter>();
}

std::shared_ptr<IDialogsContainer>
TDialogsContainerFactory::New(const TDialogsConfig& ADialogsConfig,
                              TDialogsExceptionHandle AOnExceptionHandle)
{
    return std::make_shared<TDialogsContainer>(ADialogsConfig, std::move(AOnExceptionHandle));
}

void TDialogsBuilder::Build(const TDialogsConfig& ADialogsConfig,
                            TDialogsExceptionHandle AOnExceptionHandle)
{
    // The factory lambda captures the parameters by reference, so it is only valid within this
    // call; moving the handle out of it leaves AOnExceptionHandle empty afterwards.
    TDialogsContainerSingleton::CreateInstance([&] {
        return TDialogsContainerFactory::New(ADialogsConfig, std::move(AOnExceptionHandle));
    });
}

// A message box of one kind over the platform box, which it owns.
class TDialogsMessage final : public IDialogsMessage
{
public:
    TDialogsMessage(const TDialogsConfig& AConfig, TDialogsKindEnum AKind,
                    std::shared_ptr<IDialogsPresenter> APresenter);

    IDialogsMessage& SetTitle(const QString& ATitle) override;
    IDialogsMessage& SetContent(const QString& AContent) override;
    IDialogsMessage& AddConfirmation(const QString& AText) override;
    IDialogsMessage& AddFooterNote(TDialogsKindEnum AKind, const QString& ANotes) override;
    IDialogsMessage& AddDetails(const QString& AContent) override;
    IDialogsMessage& ShowModal() override;
    int ModalResult() const override { return FModalResult; }
    bool IsPositiveResult() const override;
    bool IsNegativeResult() const override;

private:
    const TDialogsConfig FConfig;
    const TDialogsKindEnum FKind;
    const std::shared_ptr<IDialogsPresenter> FPresenter;
    // Created in the constructor and never replaced; every setter writes through it, and it dies
    // with the message.
    const std::unique_ptr<TMessageBox> FTaskDialog;
    // Stays mrNone until ShowModal, and each ShowModal overwrites it.
    int FModalResult = TMessageBox::mrNone;
};

TDialogsMessage::TDialogsMessage(const TDialogsConfig& AConfig, TDialogsKindEnum AKind,
                                 std::shared_ptr<IDialogsPresenter> APresenter)
    : FConfig(AConfig), FKind(AKind),
      FPresenter(APresenter ? std::move(APresenter) : std::make_shared<TDialogsModalPresenter>()),
      FTaskDialog(std::make_unique<TMessageBox>())
{
    FTaskDialog->SetCaption(FConfig.DefaultTitle.isEmpty() ? ApplicationTitle()
                                                           : FConfig.DefaultTitle);
    // The standard icon is set first, so a kind whose 32-pixel name is empty still shows an icon.
    // A non-empty name replaces it with the loaded picture, captioned with the kind's word.
    FTaskDialog->SetMainIcon(TMessageBox::TStandardIcon::Information);
    const QString icon32 = FConfig.Icon32ResourceName(FKind);
    if (!icon32.isEmpty())
        FTaskDialog->SetMainIcon(TDialogsFunctions::LoadPicture(icon32),
                                 TDialogsConsts::KindCaption(FKind));
    // Question and unknown kinds get Yes and No; the other four kinds get a single Ok, so only a
    // question box offers mrNo.
    if (Served(FKind) == TDialogsKindEnum::Question) {
        FTaskDialog->AddButton(TDialogsConsts::YesButtonCaption(), TMessageBox::mrYes);
        FTaskDialog->AddButton(TDialogsConsts::NoButtonCaption(), TMessageBox::mrNo);
    } else {
        FTaskDialog->AddButton(TDialogsConsts::OkButtonCaption(), TMessageBox::mrOk);
    }
}

IDialogsMessage& TDialogsMessage::SetTitle(const QString& ATitle)
{
    FTaskDialog->SetTitle(ATitle);
    return *this;
}

IDialogsMessage& TDialogsMessage::SetContent(const QString& AContent)
{
    FTaskDialog->SetContent(AContent);
    return *this;
}

IDialogsMessage& TDialogsMessage::AddConfirmation(const QString& AText)
{
    FTaskDialog->SetConfirmation(AText);
    return *this;
}

IDialogsMessage& TDialogsMessage::AddFooterNote(TDialogsKindEnum AKind, const QString& ANotes)
{
    // Blank or whitespace-only notes return early and leave any footer set by an earlier call in
    // place.
    if (Trim(ANotes).isEmpty())
        return *this;
    // The picture follows the argument's kind, not the box's, so an Error box can carry a Warning
    // note. With no 16-pixel name, the platform's standard icon is used instead.
    const QString icon16 = FConfig.Icon16ResourceName(AKind);
    if (icon16.isEmpty())
        FTaskDialog->SetFooter(StandardIcon(AKind), ANotes);
    else
        FTaskDialog->SetFooter(TDialogsFunctions::LoadPicture(icon16), ANotes,
                               TDialogsConsts::KindCaption(AKind));
    return *this;
}

IDialogsMessage& TDialogsMessage::AddDetails(const QString& AContent)
{
    // Blank content clears both caption and text, which also removes details set by an earlier
    // call.
    if (Trim(AContent).isEmpty())
        FTaskDialog->SetDetails(QString(), QString());
    else
        FTaskDialog->SetDetails(TDialogsConsts::DetailsCaption(), AContent);
    return *this;
}

IDialogsMessage& TDialogsMessage::ShowModal()
{
    // The presenter decides how the box is shown; a test presenter can answer without a modal
    // loop. The answer is kept for ModalResult and the two result checks.
    FModalResult = FPresenter->Present(FKind, *FTaskDialog);
    return *this;
}

bool TDialogsMessage::IsPositiveResult() const
{
    // Ok and Yes are the agreeing buttons the constructor can add.
    return FModalResult == TMessageBox::mrOk || FModalResult == TMessageBox::mrYes;
}

bool TDialogsMessage::IsNegativeResult() const
{
    // Any result other than the four compared here, mrNone included, counts as neither positive
    // nor negative.
    return FModalResult == TMessageBox::mrCancel || FModalResult == TMessageBox::mrNo;
}

std::shared_ptr<IDialogsMessage>
TDialogsMessageFactory::New(const TDialogsConfig& AConfig, TDialogsKindEnum AKind,
                            std::shared_ptr<IDialogsPresenter> APresenter)
{
    return std::make_shared<TDialogsMessage>(AConfig, AKind, std::move(APresenter));
}

namespace {

// Configuration and presenter are read at each call, so a presenter set later applies only to
// messages made after it.
std::shared_ptr<IDialogsMessage> NewMessage(TDialogsKindEnum AKind)
{
    const auto container = TDialogsContainerSingleton::Instance();
    return TDialogsMessageFactory::New(container->GetConfig(), AKind, container->GetPresenter());
}

} // namespace

std::shared_ptr<IDialogsMessage> TDialogs::NewInfo()
{
    return NewMessage(TDialogsKindEnum::Information);
}

std::shared_ptr<IDialogsMessage> TDialogs::NewError()
{
    return NewMessage(TDialogsKindEnum::Error);
}

std::shared_ptr<IDialogsMessage> TDialogs::NewWarning()
{
    return NewMessage(TDialogsKindEnum::Warning);
}

std::shared_ptr<IDialogsMessage> TDialogs::NewQuestion()
{
    return NewMessage(TDialogsKindEnum::Question);
}

// Wait, progress and snackbar dialogs get only the configuration, not the presenter, so a replaced
// presenter does not answer them.
std::shared_ptr<IDialogsWait> TDialogs::NewWait(QWidget* AOwner)
{
    return TDialogsWaitFactory::New(AOwner, TDialogsContainerSingleton::Instance()->GetConfig());
}

std::shared_ptr<IDialogsProgress> TDialogs::NewProgress()
{
    return TDialogsProgressFactory::New(TDialogsContainerSingleton::Instance()->GetConfig());
}

std::shared_ptr<IDialogsSnackbar> TDialogs::NewSnackbar()
{
    return TDialogsSnackbarFactory::New(TDialogsContainerSingleton::Instance()->GetConfig());
}

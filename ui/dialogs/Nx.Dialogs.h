#pragma once

#include "framework/Nx.Exception.h"
#include "framework/Nx.Singleton.h"

#include <QPixmap>
#include <QString>
#include <exception>
#include <functional>
#include <memory>

class IDialogsWait;
class QWidget;
class IDialogsProgress;
class IDialogsSnackbar;
class TMessageBox;

enum class TDialogsKindEnum
{
    Warning,
    Error,
    Information,
    Question,
    Success
};

// Caption and picture resource names of every dialog. Copied by value into the
// container and into each dialog, so a dialog never sees later changes.
struct TDialogsConfig
{
    QString DefaultTitle; // caption of message boxes; the application's title when empty
    QString ErrorIcon16ResourceName;
    QString ErrorIcon32ResourceName;
    QString WarnIcon16ResourceName;
    QString WarnIcon32ResourceName;
    QString InfoIcon16ResourceName;
    QString InfoIcon32ResourceName;
    QString QuestionIcon16ResourceName;
    QString QuestionIcon32ResourceName;
    QString SuccessIcon16ResourceName;
    QString SuccessIcon32ResourceName;
    QString ProgressIcon32ResourceName;
    QString WaitBackgroundResourceName;

    // The kind's pictures; a kind outside the five is served like Question.
    QString Icon16ResourceName(TDialogsKindEnum AKind) const;
    QString Icon32ResourceName(TDialogsKindEnum AKind) const;
};

// The vocabulary of the dialogs.
class TDialogsConsts final
{
public:
    TDialogsConsts() = delete;

    static QString CancelButtonCaption() { return QStringLiteral("&Cancelar"); }
    static QString NoButtonCaption() { return QStringLiteral("&Não"); }
    static QString OkButtonCaption() { return QStringLiteral("&Ok"); }
    static QString YesButtonCaption() { return QStringLiteral("&Sim"); }
    static QString DetailsCaption() { return QStringLiteral("Detalhes técnicos"); }
    // What a kind's picture says in words: "Aviso", "Erro", "Informação",
    // "Pergunta", "Sucesso".
    static QString KindCaption(TDialogsKindEnum AKind);
    static QString ProgressCaption()
    {
        return QStringLiteral("Operação em andamento, por favor aguarde...");
    }
    static constexpr int ProgressWidth() { return 350; }
    static constexpr int ProgressHeight() { return 145; }
    static constexpr int SnackbarAnimationTimeInMs() { return 200; }
    static constexpr int SnackbarDurationTimeInMs() { return 3000; }
    static QString WaitTitle() { return QStringLiteral("Por favor aguarde"); }
    static QString WaitContent() { return QStringLiteral("Executando a operação solicitada..."); }
};

// An error meant for the user: the message is the box's content, Details its
// technical details. AddDetails returns the same object, so creating, adding
// details and raising read as one expression:
//   throw EDialogException(text).AddDetails(details);
class EDialogException : public Exception
{
public:
    using Exception::Exception;

    const QString& Details() const noexcept { return FDetails; }
    EDialogException& AddDetails(const QString& ADetails);

private:
    QString FDetails;
};

class TDialogsFunctions final
{
public:
    TDialogsFunctions() = delete;

    // The named picture resource; the format is recognised from its data.
    // A missing resource raises EResNotFound.
    static QPixmap LoadPicture(const QString& AResourceName);
};

using TDialogsExceptionHandle = std::function<void(const std::exception&)>;

// Shows a message box and answers with the modal result of the button that
// closed it. The container holds one, so tests can answer dialogs without a
// modal loop; the program uses the modal one.
class IDialogsPresenter
{
public:
    virtual ~IDialogsPresenter() = default;
    virtual int Present(TDialogsKindEnum AKind, TMessageBox& ABox) = 0;
};

class TDialogsModalPresenter final : public IDialogsPresenter
{
public:
    int Present(TDialogsKindEnum AKind, TMessageBox& ABox) override;
};

class IDialogsContainer
{
public:
    virtual ~IDialogsContainer() = default;
    virtual TDialogsConfig GetConfig() const = 0;
    virtual TDialogsExceptionHandle GetOnExceptionHandle() const = 0;
    virtual std::shared_ptr<IDialogsPresenter> GetPresenter() const = 0;
    // Replaces the presenter of later dialogs; nullptr restores the modal one.
    virtual void SetPresenter(std::shared_ptr<IDialogsPresenter> APresenter) = 0;
};

class TDialogsContainerFactory final
{
public:
    TDialogsContainerFactory() = delete;

    static std::shared_ptr<IDialogsContainer> New(const TDialogsConfig& ADialogsConfig,
                                                  TDialogsExceptionHandle AOnExceptionHandle);
};

class TDialogsContainerSingleton final
    : public TContainerSingleton<IDialogsContainer, TDialogsContainerSingleton>
{
public:
    static constexpr const char* NotInitializedMessage = "Dialogs container not initialized yet!";
};

class TDialogsBuilder final
{
public:
    TDialogsBuilder() = delete;

    // The first build wins; later builds change nothing.
    static void Build(const TDialogsConfig& ADialogsConfig,
                      TDialogsExceptionHandle AOnExceptionHandle);
};

// A message box of one kind. Setters return the same box, so calls chain.
class IDialogsMessage
{
public:
    virtual ~IDialogsMessage() = default;
    virtual IDialogsMessage& SetTitle(const QString& ATitle) = 0;
    virtual IDialogsMessage& SetContent(const QString& AContent) = 0;
    virtual IDialogsMessage& AddConfirmation(const QString& AText) = 0;
    virtual IDialogsMessage& AddFooterNote(TDialogsKindEnum AKind, const QString& ANotes) = 0;
    virtual IDialogsMessage& AddDetails(const QString& AContent) = 0;
    // Returns when a button has closed the box.
    virtual IDialogsMessage& ShowModal() = 0;
    // The result of the button that closed the box last; 0 before it was shown.
    virtual int ModalResult() const = 0;
    virtual bool IsPositiveResult() const = 0;
    virtual bool IsNegativeResult() const = 0;
};

class TDialogsMessageFactory final
{
public:
    TDialogsMessageFactory() = delete;

    // A box fully set up for its kind. Without a presenter it is shown modally.
    static std::shared_ptr<IDialogsMessage>
    New(const TDialogsConfig& AConfig, TDialogsKindEnum AKind,
        std::shared_ptr<IDialogsPresenter> APresenter = nullptr);
};

// Every screen's way to the dialogs: each call takes the container's current
// configuration and presenter and makes a new, independent dialog. Raises
// "Dialogs container not initialized yet!" before the container is built.
class TDialogs final
{
public:
    TDialogs() = delete;

    static std::shared_ptr<IDialogsMessage> NewInfo();
    static std::shared_ptr<IDialogsMessage> NewError();
    static std::shared_ptr<IDialogsMessage> NewWarning();
    static std::shared_ptr<IDialogsMessage> NewQuestion();
    // A wait overlay over AOwner, not shown yet (Nx.Dialogs.Wait.h).
    static std::shared_ptr<IDialogsWait> NewWait(QWidget* AOwner);
    // A progress window running work on a worker thread
    // (ui/dialogs/Nx.Dialogs.Progress.h).
    static std::shared_ptr<IDialogsProgress> NewProgress();
    // A confirmation at a window's bottom edge (ui/dialogs/Nx.Dialogs.Snackbar.h).
    static std::shared_ptr<IDialogsSnackbar> NewSnackbar();
};

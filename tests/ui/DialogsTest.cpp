/*
 * Tests the dialogs façade and the message boxes behind it: a process-wide container built once
 * from a configuration and a presenter, a factory that turns a kind into a box with its picture,
 * buttons and result, and the texts a box shows. Most tests replace the presenter with one that
 * keeps the box without showing it, so its contents can be read after ShowModal returns. Others
 * use a fake presenter that records each shown box and answers with a chosen button, and one runs
 * the real modal loop. The fixture releases the container before and after each test, so the build
 * order checked here is never disturbed by another test.
 */
#include "framework/Nx.ResourceUtils.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/TestSupport.h"
#include "ui/dialogs/Nx.Dialogs.h"
#include "ui/frontend/Frontend.Consts.h"
#include "ui/platform/Platform.Application.h"
#include "ui/platform/Platform.MessageBox.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The terminal's configuration, captioned with its title.
TDialogsConfig TerminalConfig()
{
    TDialogsConfig config = TFrontendConsts::ConfigDialogs();
    config.DefaultTitle = QStringLiteral("Fabora Hour");
    return config;
}

// A null first picture never counts as a match; both pictures are converted to one pixel format so
// they compare by pixels, whatever format they were loaded in.
bool SamePicture(const QPixmap& A, const QPixmap& B)
{
    return !A.isNull() && A.toImage().convertToFormat(QImage::Format_ARGB32) ==
                              B.toImage().convertToFormat(QImage::Format_ARGB32);
}

QPixmap Standard(TMessageBox::TStandardIcon AIcon, int ASize)
{
    return TMessageBox::StandardPixmap(AIcon, ASize);
}

// The box a message object shows, reached through a presenter that keeps it.
class TBoxCatcher final : public IDialogsPresenter
{
public:
    // Keeps the box and returns mrNone without showing it, so the caller's result stays whatever
    // that value means to the message.
    int Present(TDialogsKindEnum, TMessageBox& ABox) override
    {
        Box = &ABox;
        return TMessageBox::mrNone;
    }
    TMessageBox* Box = nullptr;
};

// ShowModal routes through the presenter, so once it returns the catcher holds the box this
// message built; the catcher must be the message's presenter.
TMessageBox& BoxOf(IDialogsMessage& AMessage, const std::shared_ptr<TBoxCatcher>& ACatcher)
{
    AMessage.ShowModal();
    return *ACatcher->Box;
}

// Every test starts without a dialogs container and leaves none behind.
class Dialogs : public testing::Test
{
protected:
    // The container is a singleton; releasing it on both sides keeps one test's build from
    // deciding another's.
    void SetUp() override { TDialogsContainerSingleton::ReleaseInstance(); }
    void TearDown() override { TDialogsContainerSingleton::ReleaseInstance(); }
};

} // namespace

TEST_F(Dialogs, FacadeFailsUntilTheContainerIsBuilt)
{
    const std::function<void()> calls[] = {
        [] { TDialogs::NewInfo(); },
        [] { TDialogs::NewError(); },
        [] { TDialogs::NewWarning(); },
        [] { TDialogs::NewQuestion(); },
        [] { TDialogsContainerSingleton::Instance(); },
    };
    for (const auto& call : calls) {
        try {
            call();
            ADD_FAILURE() << "no exception";
        } catch (const Exception& E) {
            EXPECT_EQ(E.Message(), "Dialogs container not initialized yet!");
            EXPECT_EQ(ExceptionClassName(E), "Exception");
        }
    }
    // The failed calls must not have created the container as a side effect.
    EXPECT_FALSE(TDialogsContainerSingleton::Instantiated());
}

TEST_F(Dialogs, FirstBuildWins)
{
    QStringList handled;
    TDialogsConfig first;
    first.DefaultTitle = QStringLiteral("First");
    TDialogsBuilder::Build(first, [&](const std::exception& E) { handled << E.what(); });
    TDialogsConfig second;
    second.DefaultTitle = QStringLiteral("Second");
    // This second Build is ignored: neither its title nor its handler replaces the first.
    TDialogsBuilder::Build(second, [&](const std::exception&) { handled << "second"; });

    const auto container = TDialogsContainerSingleton::Instance();
    EXPECT_EQ(container->GetConfig().DefaultTitle, "First");
    // The handler kept is the first one, which records the exception's what() text, so exactly
    // "boom" is recorded.
    container->GetOnExceptionHandle()(Exception("boom"));
    EXPECT_EQ(handled, QStringList{"boom"});

    {
        TFakeDialogsScope dialogs;
        TDialogs::NewInfo()->ShowModal();
        ASSERT_EQ(dialogs.Presenter().Shown().size(), 1);
        EXPECT_EQ(dialogs.Presenter().Shown()[0].Caption, "First");
    }

    // Once released, Build works again, here without a handler.
    TDialogsContainerSingleton::ReleaseInstance();
    EXPECT_FALSE(TDialogsContainerSingleton::Instantiated());
    TDialogsBuilder::Build(second, nullptr);
    EXPECT_EQ(TDialogsContainerSingleton::Instance()->GetConfig().DefaultTitle, "Second");
}

TEST_F(Dialogs, KindDecidesIconAndButtons)
{
    TDialogsBuilder::Build(TerminalConfig(), nullptr);
    TFakeDialogsScope dialogs;
    // Cast from a plain integer; the case table expects it to get the question picture and the
    // two-button pair, answering with the negative one.
    const auto unknownKind = static_cast<TDialogsKindEnum>(9);
    enum class TVerdict
    {
        Positive,
        Negative
    };
    struct TCase
    {
        TDialogsKindEnum Kind;
        std::function<std::shared_ptr<IDialogsMessage>()> New;
        QString Icon;
        QString Answer;
        int Result;
        TVerdict Verdict;
    };
    // Success and the integer-cast kind have no façade method, so the message is built from the
    // container's own configuration and presenter.
    const auto factory = [](TDialogsKindEnum AKind) {
        return [AKind] {
            const auto container = TDialogsContainerSingleton::Instance();
            return TDialogsMessageFactory::New(container->GetConfig(), AKind,
                                               container->GetPresenter());
        };
    };
    const TCase cases[] = {
        {TDialogsKindEnum::Information, TDialogs::NewInfo, "IM_DLG_INFO_32", "&Ok", 1,
         TVerdict::Positive},
        {TDialogsKindEnum::Error, TDialogs::NewError, "IM_DLG_ERROR_32", "&Ok", 1,
         TVerdict::Positive},
        {TDialogsKindEnum::Warning, TDialogs::NewWarning, "IM_DLG_WARN_32", "&Ok", 1,
         TVerdict::Positive},
        {TDialogsKindEnum::Question, TDialogs::NewQuestion, "IM_DLG_QUESTION_32", "&Sim", 6,
         TVerdict::Positive},
        {TDialogsKindEnum::Question, TDialogs::NewQuestion, "IM_DLG_QUESTION_32", "&Não", 7,
         TVerdict::Negative},
        {TDialogsKindEnum::Success, factory(TDialogsKindEnum::Success), "IM_DLG_SUCCESS_32", "&Ok",
         1, TVerdict::Positive},
        {unknownKind, factory(unknownKind), "IM_DLG_QUESTION_32", "&Não", 7, TVerdict::Negative},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Icon.toStdString() + " " + c.Answer.toStdString());
        const auto catcher = std::make_shared<TBoxCatcher>();
        // The probe uses the catcher only to read the main picture; the answer is checked on a
        // separate message that goes through the fake presenter.
        const auto probe = TDialogsMessageFactory::New(TerminalConfig(), c.Kind, catcher);
        EXPECT_TRUE(
            SamePicture(BoxOf(*probe, catcher).MainIcon(), TDialogsFunctions::LoadPicture(c.Icon)));

        const auto message = c.New();
        // Before any ShowModal a message has result 0 and is neither positive nor negative.
        EXPECT_EQ(message->ModalResult(), 0);
        EXPECT_FALSE(message->IsPositiveResult());
        EXPECT_FALSE(message->IsNegativeResult());
        dialogs.Presenter().AnswerWith(c.Answer);
        message->ShowModal();
        EXPECT_EQ(dialogs.Presenter().Shown().last().Kind, c.Kind);
        // Kinds answered with "&Ok" have that single button; every other case shows the
        // "&Sim"/"&Não" pair.
        EXPECT_EQ(dialogs.Presenter().Shown().last().Buttons,
                  c.Answer == "&Ok" ? QStringList{"&Ok"} : QStringList({"&Sim", "&Não"}));
        EXPECT_EQ(message->ModalResult(), c.Result);
        EXPECT_EQ(message->IsPositiveResult(), c.Verdict == TVerdict::Positive);
        EXPECT_EQ(message->IsNegativeResult(), c.Verdict == TVerdict::Negative);
    }
}

TEST_F(Dialogs, WithoutPictureNamesStandardIconsAreShown)
{
    const auto catcher = std::make_shared<TBoxCatcher>();
    // With an empty configuration every kind gets the standard information picture at 32, not a
    // picture of its own kind.
    for (auto kind : {TDialogsKindEnum::Warning, TDialogsKindEnum::Error,
                      TDialogsKindEnum::Information, TDialogsKindEnum::Question}) {
        const auto message = TDialogsMessageFactory::New(TDialogsConfig{}, kind, catcher);
        EXPECT_TRUE(SamePicture(BoxOf(*message, catcher).MainIcon(),
                                Standard(TMessageBox::TStandardIcon::Information, 32)));
    }
    struct
    {
        TDialogsKindEnum Kind;
        TMessageBox::TStandardIcon Icon;
    } footers[] = {
        {TDialogsKindEnum::Warning, TMessageBox::TStandardIcon::Warning},
        {TDialogsKindEnum::Error, TMessageBox::TStandardIcon::Error},
        {TDialogsKindEnum::Question, TMessageBox::TStandardIcon::Information},
        {TDialogsKindEnum::Success, TMessageBox::TStandardIcon::Information},
    };
    // The stock pictures differ, or this test could not tell them apart.
    ASSERT_FALSE(SamePicture(Standard(TMessageBox::TStandardIcon::Warning, 16),
                             Standard(TMessageBox::TStandardIcon::Information, 16)));
    // Each message is an error box; only the footer kind chosen here decides the footer picture,
    // at 16. Question and Success both fall back to information.
    for (const auto& footer : footers) {
        const auto message =
            TDialogsMessageFactory::New(TDialogsConfig{}, TDialogsKindEnum::Error, catcher);
        message->AddFooterNote(footer.Kind, QStringLiteral("Nota"));
        EXPECT_TRUE(SamePicture(BoxOf(*message, catcher).FooterIcon(), Standard(footer.Icon, 16)));
    }
}

TEST_F(Dialogs, CaptionIsTheDefaultTitleOrTheApplicationTitle)
{
    const QString applicationTitle = TApplication::Instance()->Title();
    TApplication::Instance()->SetTitle(QStringLiteral("Fabora Hour"));
    const auto captionOf = [](const QString& ADefaultTitle) {
        const auto catcher = std::make_shared<TBoxCatcher>();
        TDialogsConfig config;
        config.DefaultTitle = ADefaultTitle;
        const auto message = TDialogsMessageFactory::New(config, TDialogsKindEnum::Error, catcher);
        return BoxOf(*message, catcher).Caption();
    };
    // A non-empty default title wins; an empty one falls back to the application title set above.
    // The title is put back afterwards so later tests see the original.
    EXPECT_EQ(captionOf(QStringLiteral("Own title")), "Own title");
    EXPECT_EQ(captionOf(QString()), "Fabora Hour");
    TApplication::Instance()->SetTitle(applicationTitle);
}

TEST_F(Dialogs, TextsDetailsConfirmationAndFooter)
{
    TDialogsBuilder::Build(TerminalConfig(), nullptr);
    const auto catcher = std::make_shared<TBoxCatcher>();
    // Replacing the container's presenter routes façade-created messages to the catcher as well.
    TDialogsContainerSingleton::Instance()->SetPresenter(catcher);

    const auto message = TDialogs::NewWarning();
    IDialogsMessage& chained =
        message->SetTitle(QStringLiteral("Atenção"))
            .SetContent(QStringLiteral("Conteúdo"))
            .AddConfirmation(QStringLiteral("Não mostrar novamente"))
            .AddFooterNote(TDialogsKindEnum::Success, QStringLiteral(" nota "))
            .AddDetails(QStringLiteral("  Server response: x"));
    EXPECT_EQ(&chained, message.get());
    TMessageBox& box = BoxOf(*message, catcher);
    EXPECT_EQ(box.Title(), "Atenção");
    EXPECT_EQ(box.Content(), "Conteúdo");
    EXPECT_EQ(box.Confirmation(), "Não mostrar novamente");
    // The footer note keeps its surrounding spaces, while the blank checks below drop texts that
    // hold only whitespace.
    EXPECT_EQ(box.FooterNote(), " nota ");
    EXPECT_TRUE(SamePicture(box.FooterIcon(), TDialogsFunctions::LoadPicture("IM_DLG_SUCCESS_16")));
    EXPECT_EQ(box.DetailsCaption(), "Detalhes técnicos");
    EXPECT_EQ(box.Details(), "  Server response: x");
    // Details start collapsed; clicking the details button expands them and shows the details
    // editor.
    EXPECT_FALSE(box.DetailsExpanded());
    box.findChild<QToolButton*>("btDetails")->click();
    EXPECT_TRUE(box.DetailsExpanded());
    EXPECT_FALSE(box.findChild<QPlainTextEdit*>("mmDetails")->isHidden());

    // Blank texts add no details section and no footer.
    const auto blank = TDialogs::NewError();
    // Whitespace-only details and footer count as absent, so neither section appears and both
    // texts read back empty.
    blank->AddDetails(QStringLiteral(" \t\r\n ")).AddFooterNote(TDialogsKindEnum::Error, "   ");
    TMessageBox& blankBox = BoxOf(*blank, catcher);
    EXPECT_FALSE(blankBox.HasDetails());
    EXPECT_EQ(blankBox.DetailsCaption(), "");
    EXPECT_EQ(blankBox.FooterNote(), "");
}

// Server and exception texts are shown as written: never as markup or links,
// and a run too long for a line wraps without a character added to it. A
// screen reader reads each once: the text as its value, under a short name
// that says which text it is.
TEST_F(Dialogs, TextsAreShownAsWritten)
{
    const auto catcher = std::make_shared<TBoxCatcher>();
    // The text mixes markup, a link, an entity, backslashes and an 80-character run with no break,
    // so any rich-text handling or inserted break would change what is read back.
    const QString text = QStringLiteral("<b>x</b> <a href=\"http://evil\">link</a> &amp; ") +
                         QStringLiteral("C:\\Fabora\\") + QString(80, u'd');
    const auto message =
        TDialogsMessageFactory::New(TDialogsConfig{}, TDialogsKindEnum::Error, catcher);
    message->SetTitle(text).SetContent(text).AddFooterNote(TDialogsKindEnum::Error, text);
    TMessageBox& box = BoxOf(*message, catcher);
    const struct
    {
        const char* Object;
        QString Name;
    } texts[] = {{.Object = "lbTitle", .Name = QStringLiteral("Título")},
                 {.Object = "lbContent", .Name = QStringLiteral("Mensagem")},
                 {.Object = "lbFooterNote", .Name = QStringLiteral("Observação")}};
    for (const auto& expected : texts) {
        SCOPED_TRACE(expected.Object);
        auto* shown = box.findChild<QTextEdit*>(expected.Object);
        ASSERT_NE(shown, nullptr);
        // Read-only text editors let the text wrap without any character added to it, and plain
        // text reads back unchanged.
        EXPECT_TRUE(shown->isReadOnly());
        EXPECT_EQ(shown->toPlainText(), text);
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(shown);
        ASSERT_NE(read, nullptr);
        // The accessible name is the short label for the field; the full text is exposed once, as
        // the value.
        EXPECT_EQ(read->text(QAccessible::Name), expected.Name);
        EXPECT_EQ(read->text(QAccessible::Value), text);
    }
    EXPECT_EQ(box.Title(), text);
    EXPECT_EQ(box.Content(), text);
    EXPECT_EQ(box.FooterNote(), text);
}

TEST_F(Dialogs, MissingPictureRaisesTheResourceError)
{
    TDialogsConfig config;
    config.ErrorIcon32ResourceName = QStringLiteral("IM_MISSING_32");
    config.WarnIcon16ResourceName = QStringLiteral("IM_MISSING_16");
    try {
        // Building an error message loads its 32-pixel picture at once, so the missing name fails
        // in the factory and raises the resource error with that name in the message.
        TDialogsMessageFactory::New(config, TDialogsKindEnum::Error);
        ADD_FAILURE() << "no exception";
    } catch (const EResNotFound& E) {
        EXPECT_EQ(E.Message(), "Resource IM_MISSING_32 not found");
    }
    const auto message = TDialogsMessageFactory::New(config, TDialogsKindEnum::Information);
    // An information message builds fine, but a warning footer loads its 16-pixel picture when
    // added and fails there.
    EXPECT_THROW(message->AddFooterNote(TDialogsKindEnum::Warning, "nota"), EResNotFound);
}

// The real modal loop: Escape and the close box leave the box open, a button closes it.
TEST_F(Dialogs, OnlyAButtonClosesTheBox)
{
    const auto message = TDialogsMessageFactory::New(TDialogsConfig{}, TDialogsKindEnum::Question);
    bool stayedOpen = false;
    // A zero-delay timer runs inside the modal loop once the box is up. Without the button click
    // ShowModal would never return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<TMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &escape);
        const bool closed = box->close();
        // close() must refuse and the box stay visible after both Escape and the close request.
        stayedOpen = !closed && box->isVisible();
        // The second button is the negative one, so the result is mrNo.
        box->Buttons()[1]->click();
    });
    message->ShowModal();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(message->ModalResult(), TMessageBox::mrNo);
    EXPECT_TRUE(message->IsNegativeResult());
}

TEST(DialogException, AddDetailsChainsOnTheSameObject)
{
    EDialogException error(QStringLiteral("Necessário informar o servidor"));
    EXPECT_EQ(&error.AddDetails(QStringLiteral("details")), &error);
    EXPECT_EQ(error.Details(), "details");
    try {
        // AddDetails returns the same object, so throw copies an EDialogException with its
        // details, and the handler still sees that class through the base reference.
        throw EDialogException(QStringLiteral("texto")).AddDetails(QStringLiteral("detalhes"));
    } catch (const Exception& E) {
        EXPECT_EQ(ExceptionClassName(E), "EDialogException");
        EXPECT_EQ(E.Message(), "texto");
        EXPECT_EQ(dynamic_cast<const EDialogException&>(E).Details(), "detalhes");
    }
}

TEST(DialogPictures, EveryConfiguredPictureIsCompiledIn)
{
    const TDialogsConfig config = TerminalConfig();
    const QString pictures[] = {
        config.ErrorIcon16ResourceName,    config.ErrorIcon32ResourceName,
        config.WarnIcon16ResourceName,     config.WarnIcon32ResourceName,
        config.InfoIcon16ResourceName,     config.InfoIcon32ResourceName,
        config.QuestionIcon16ResourceName, config.QuestionIcon32ResourceName,
        config.SuccessIcon16ResourceName,  config.SuccessIcon32ResourceName,
        config.ProgressIcon32ResourceName, config.WaitBackgroundResourceName,
    };
    for (const QString& name : pictures) {
        SCOPED_TRACE(name.toStdString());
        const QPixmap picture = TDialogsFunctions::LoadPicture(name);
        // Names ending in "16" must be 16x16; every other name, the wait background included, must
        // be 32x32.
        const int size = name.endsWith("16") ? 16 : 32;
        EXPECT_EQ(picture.size(), QSize(size, size));
        EXPECT_TRUE(picture.hasAlphaChannel());
    }
    const QImage wait =
        QImage::fromData(TResourceUtils::SaveResourceToStream(config.WaitBackgroundResourceName))
            .convertToFormat(QImage::Format_ARGB32);
    // The centre of the wait background must be a half-transparent mid grey, read straight from
    // the stored resource bytes.
    EXPECT_EQ(wait.pixelColor(16, 16), QColor(128, 128, 128, 128));
}

/*
 * Tests how failed server answers and raised exceptions become error dialogs. RequestHandler
 * requests go to a fake server, and the test checks which exception OnAfterExecute raises for each
 * status and body. The ExceptionHandler fixture rebuilds the dialogs singleton around a fake
 * presenter before each test. Its Handle passes each raised exception to
 * TExceptionHandler::OnHandleException and returns the dialogs shown so far. The last two tests
 * swap in TScreenPresenter, which shows the real box, measures it on the screen, opens its details
 * and reads its texts as a screen reader and a copy would.
 */
#include "app/Handlers.h"
#include "framework/Nx.Async.h"
#include "framework/Nx.Format.h"
#include "framework/Nx.RestClient.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/FakeServer.h"
#include "tests/support/TestSupport.h"
#include "ui/dialogs/Nx.Dialogs.h"
#include "ui/frontend/Frontend.Msgs.h"
#include "ui/platform/Platform.MessageBox.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

// Exceptions named like other network layers' failures (matched by class name).
class EIdSocketError : public Exception
{
public:
    using Exception::Exception;
};

// Inherits Exception's constructors, so the text it is raised with becomes the dialog's details in
// the connection-failure cases.
class EReadTimeoutError : public Exception
{
public:
    using Exception::Exception;
};

namespace {

// Joins the lines of the expected content when a dialog lists several server messages.
const QString CrLf = QStringLiteral("\r\n");

// The before- and after-execute hooks are what turn an answer of 400 or more into an exception, so
// every request in these tests goes through them.
std::shared_ptr<IRequest> NewHandledRequest(const QString& AUrl, const QString& AResource)
{
    std::shared_ptr<IRequest> request = TRequest::New();
    // The calls chain because each setter returns the request.
    request->BaseUrl(AUrl)
        .Resource(AResource)
        .OnBeforeExecute(&TRequestHandler::OnBeforeExecute)
        .OnAfterExecute(&TRequestHandler::OnAfterExecute);
    return request;
}

QString BaseUrlOf(const TFakeServer& AServer)
{
    // The URL is built from the server's own port, so each server needs its own base URL.
    return Format("http:\\\\127.0.0.1:%d", AServer.Port());
}

TFakeAnswer Html(int AStatus)
{
    TFakeAnswer answer;
    answer.Status = AStatus;
    // With 502 this body follows "Server response: " in the dialog's details. With 503 or 504 the
    // maintenance message is shown instead, with empty details.
    answer.Body = "<html><body>Service Unavailable</body></html>";
    answer.ContentType = "text/html";
    return answer;
}

TFakeAnswer Empty(int AStatus)
{
    // No body, so the details of a judged 400 or 500 stop right after "Server response: ".
    TFakeAnswer answer;
    answer.Status = AStatus;
    return answer;
}

TFakeServerError BusinessError()
{
    // Error class, message, one coded message and request id; the 409 and 503 cases expect each of
    // them back in the exception's RestMessage.
    return {"EBusinessException",
            "Operation 7 already finished",
            {{"TS002", "A operação já foi finalizada."}},
            "req-42"};
}

} // namespace

TEST(RequestHandler, JudgesEveryAnswerOf400OrMore)
{
    // Which way the request ended: it returned, raised a server message, or raised a dialog
    // exception.
    enum class TRaised
    {
        Nothing,
        ServerMessage,
        Dialog
    };
    struct TCase
    {
        const char* Name;
        TFakeAnswer Answer;
        TRaised Raised;
        QString Message;
        QString Details;
    } cases[] = {
        {"399 not judged", TFakeAnswer::Json("{\"ErrorClass\":\"X\"}", 399), TRaised::Nothing, "",
         ""},
        {"400 judged", Empty(400), TRaised::Dialog, TFrontendMsgs::InvalidServerResponse(),
         "Server response: "},
        {"409 business error", TFakeAnswer::Error(409, BusinessError()), TRaised::ServerMessage,
         "Operation 7 already finished", ""},
        {"503 with an error body", TFakeAnswer::Error(503, BusinessError()), TRaised::ServerMessage,
         "Operation 7 already finished", ""},
        {"503 HTML page", Html(503), TRaised::Dialog, TFrontendMsgs::ServerMaintenance(), ""},
        {"504 HTML page", Html(504), TRaised::Dialog, TFrontendMsgs::ServerMaintenance(), ""},
        {"500 empty", Empty(500), TRaised::Dialog, TFrontendMsgs::InvalidServerResponse(),
         "Server response: "},
        {"502 HTML page", Html(502), TRaised::Dialog, TFrontendMsgs::InvalidServerResponse(),
         "Server response: <html><body>Service Unavailable</body></html>"},
    };

    // One server serves every case; each pass replaces the POST answer before a fresh request is
    // sent.
    TFakeServer server;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        server.Answer("POST", "/timesheets", c.Answer);
        const auto request = NewHandledRequest(BaseUrlOf(server), "/timesheets");
        try {
            request->Post();
            // Reached only when Post returned, so only the 399 case may get here.
            EXPECT_EQ(c.Raised, TRaised::Nothing);
        } catch (const ERestClientRequestException& e) {
            EXPECT_EQ(c.Raised, TRaised::ServerMessage);
            EXPECT_EQ(e.Message(), c.Message);
            EXPECT_EQ(e.RestMessage().ErrorClass(), "EBusinessException");
            // The status comes from the answer and not the body: it is 409 in one case and 503 in
            // the other, though the body is the same.
            EXPECT_EQ(e.RestMessage().HttpStatus(), c.Answer.Status);
            EXPECT_EQ(e.RestMessage().HttpRequestId(), "req-42");
            EXPECT_EQ(e.RestMessage().Messages(),
                      (TRestMessage::TMessages{{"TS002", "A operação já foi finalizada."}}));
        } catch (const EDialogException& e) {
            EXPECT_EQ(c.Raised, TRaised::Dialog);
            EXPECT_EQ(e.Message(), c.Message);
            EXPECT_EQ(e.Details(), c.Details);
        }
    }
}

namespace {

// Every test shows its dialogs through a fake presenter.
class ExceptionHandler : public testing::Test
{
protected:
    void SetUp() override
    {
        // Releasing first drops any container, and its presenter, that a previous test left
        // behind.
        TDialogsContainerSingleton::ReleaseInstance();
        TDialogsConfig config;
        // Every dialog checks this title as its caption.
        config.DefaultTitle = QStringLiteral("Fabora Hour");
        TDialogsBuilder::Build(config, nullptr);
        // Emplaced after the container is built; TearDown undoes the two steps in reverse order.
        FDialogs.emplace();
    }
    void TearDown() override
    {
        FDialogs.reset();
        TDialogsContainerSingleton::ReleaseInstance();
    }

    // Raises through AThrow and hands what was raised to the handler.
    const QList<TShownDialog>& Handle(const std::function<void()>& AThrow)
    {
        try {
            AThrow();
            // Fails the test but still returns the dialogs, so a case that raises nothing is
            // reported and not skipped.
            ADD_FAILURE() << "nothing was raised";
        } catch (const std::exception& e) {
            TExceptionHandler::OnHandleException(e);
        }
        // The list grows over every call in a test, so callers read its last entry or compare its
        // total size.
        return FDialogs->Presenter().Shown();
    }

    // Kept in an optional so SetUp and TearDown decide when the scope is created and destroyed.
    std::optional<TFakeDialogsScope> FDialogs;
};

ERestClientRequestException ServerError(const QString& AErrorClass,
                                        const TRestMessage::TMessages& AMessages,
                                        const QString& ARequestId = QString())
{
    TRestMessage message;
    message.SetErrorClass(AErrorClass);
    // These fixed details show up as "EMyEormException: Technical details" when the class is not
    // recognised.
    message.SetErrorDetails("Technical details");
    message.SetMessages(AMessages);
    message.SetHttpRequestId(ARequestId);
    // Built in memory, with no request sent.
    return ERestClientRequestException(message);
}

// A port on which nothing listens any more.
int ClosedPort()
{
    // The temporary server is destroyed at the end of this statement, so a request to its port is
    // refused.
    return TFakeServer().Port();
}

} // namespace

TEST_F(ExceptionHandler, ShowsEachKindOfFailureAsItsDialog)
{
    // Cases with several messages, or none, begin with this text, then a blank and CrLf twice.
    const QString several = TFrontendMsgs::SeveralErrorsFound();
    struct TCase
    {
        const char* Name;
        std::function<void()> Throw;
        TDialogsKindEnum Kind;
        QString Content;
        QString Details;
    } cases[] = {
        {"business error, one message",
         [] {
             throw ServerError("EBusinessException", {{"TS002", "Já finalizada."}});
         },
         TDialogsKindEnum::Error, "Já finalizada.", "Código do erro: TS002"},
        {"business error in lower case with a blank, one message and a request id",
         [] {
             // The class name is compared ignoring case and a trailing blank, so this gives the
             // same dialog as the first case, plus a request-id line.
             throw ServerError("ebusinessexception ", {{"TS002", "Já finalizada."}}, "r-1");
         },
         TDialogsKindEnum::Error, "Já finalizada.",
         "Código do erro: TS002\nId da requisição: r-1"}, // the details box keeps lines, not CRs
        {"two messages and a request id",
         [] {
             throw ServerError("EBusinessException", {{"A1", "Primeiro."}, {"A2", "Segundo."}},
                               "r-2");
         },
         TDialogsKindEnum::Error,
         several + " " + CrLf + CrLf + " - Primeiro." + CrLf + CrLf + "- Segundo.",
         "Id da requisição: r-2"},
        {"eorm in any case gives a warning",
         [] {
             throw ServerError("EOrmKeyViolation", {{"K1", "Registro duplicado."}});
         },
         TDialogsKindEnum::Warning, "Registro duplicado.", "Código do erro: K1"},
        {"eorm warning without messages", [] { throw ServerError("eORMException", {}); },
         TDialogsKindEnum::Warning, several + " " + CrLf + CrLf + " ", ""},
        {"eorm later in the class name",
         [] {
             // Only a class that starts with EOrm gives a warning. Here it falls to the
             // unexpected-error dialog, whose details are "class: error details".
             throw ServerError("EMyEormException", {{"K1", "Registro duplicado."}}, "r-3");
         },
         TDialogsKindEnum::Error, TFrontendMsgs::UnexpectedError(),
         "EMyEormException: Technical details"},
        {"dialog exception",
         [] { throw EDialogException("Necessário informar a empresa.").AddDetails("campo"); },
         TDialogsKindEnum::Error, "Necessário informar a empresa.", "campo"},
        {"connection refused",
         [] { NewHandledRequest(Format("http:\\\\127.0.0.1:%d", ClosedPort()), "/auth")->Get(); },
         TDialogsKindEnum::Error, TFrontendMsgs::ServerConnectionError(), "<message>"},
        {"class named as a socket error", [] { throw EIdSocketError("Socket Error # 10061"); },
         TDialogsKindEnum::Error, TFrontendMsgs::ServerConnectionError(), "Socket Error # 10061"},
        {"class named as a time-out", [] { throw EReadTimeoutError("read"); },
         TDialogsKindEnum::Error, TFrontendMsgs::ServerConnectionError(), "read"},
        {"foreign exception wrapped by a task",
         [] {
             throw EWrappedException("ENetHTTPClientException", "Error sending data",
                                     std::exception_ptr());
         },
         TDialogsKindEnum::Error, TFrontendMsgs::ServerConnectionError(), "Error sending data"},
        {"message that mentions a time-out",
         [] { throw std::runtime_error("Operation TimeOut after 30000 ms"); },
         TDialogsKindEnum::Error, TFrontendMsgs::ServerConnectionError(),
         "Operation TimeOut after 30000 ms"},
        {"message with a connection error code",
         [] { throw Exception("Error 12029: cannot connect"); }, TDialogsKindEnum::Error,
         TFrontendMsgs::ServerConnectionError(), "Error 12029: cannot connect"},
        {"any other exception", [] { throw std::out_of_range("index 3 out of range"); },
         TDialogsKindEnum::Error, TFrontendMsgs::UnexpectedError(), "index 3 out of range"},
    };

    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QString raisedMessage;
        // The inner catch records the message and rethrows the same exception, so the handler
        // still gets the original.
        const auto& shown = Handle([&] {
            try {
                c.Throw();
            } catch (const std::exception& e) {
                raisedMessage = ExceptionMessage(e);
                throw;
            }
        });
        // Every case must show a dialog; an empty list would make last() undefined.
        ASSERT_FALSE(shown.isEmpty());
        const TShownDialog& dialog = shown.last();
        EXPECT_EQ(dialog.Kind, c.Kind);
        EXPECT_EQ(dialog.Caption, "Fabora Hour");
        EXPECT_EQ(dialog.Content, c.Content);
        // "<message>" stands for whatever text the refused connection raised, which the table
        // cannot spell out.
        EXPECT_EQ(dialog.Details, c.Details == "<message>" ? raisedMessage : c.Details);
        EXPECT_EQ(dialog.Buttons, QStringList{"&Ok"});
    }
    // Exactly one dialog per case, none repeated.
    EXPECT_EQ(FDialogs->Presenter().Shown().size(), std::size(cases));
}

TEST_F(ExceptionHandler, RequestLayerTimeOutIsAConnectionFailure)
{
    TFakeServer server;
    TFakeAnswer stalled = TFakeAnswer::Json("{}");
    stalled.Gate = std::make_shared<TFakeGate>(); // released only when the server stops
    server.Answer("GET", "/slow", stalled);

    // The 500 ms time-out runs out while the gate holds the answer.
    const auto& shown =
        Handle([&] { NewHandledRequest(BaseUrlOf(server), "/slow")->Timeout(500).Get(); });
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Content, TFrontendMsgs::ServerConnectionError());
    // The details start with the request's method and URL, followed by a port that differs on each
    // run.
    EXPECT_TRUE(shown[0].Details.startsWith("Request GET http://127.0.0.1:"))
        << shown[0].Details.toStdString();
}

namespace {

// What a screen reader and a user who selects all and copies get of a text.
struct TTextRead
{
    QString Name, Value, Copied;
};

TTextRead Read(QWidget& AText)
{
    // Gives the name and value a screen reader gets for the widget.
    QAccessibleInterface* text = QAccessible::queryAccessibleInterface(&AText);
    TTextRead read{text->text(QAccessible::Name), text->text(QAccessible::Value), {}};
    // Cleared first, so a copy that puts nothing on the clipboard reads as empty and not as an
    // earlier test's text.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&AText, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&AText, Qt::Key_C, Qt::ControlModifier);
    read.Copied = QGuiApplication::clipboard()->text();
    return read;
}

// Where a box stood on its screen, closed and with its details open, and
// what could be read and copied of its content and details.
struct TBoxOnScreen
{
    // The available geometry of the box's screen, against which every rectangle is checked.
    QRect Screen;
    QList<QRect> Closed, Opened; // the box's frame, then each of its buttons
    // True only when the content's scroll bar shows and has a range to scroll.
    bool TextScrolls = false;
    // Stays empty when the details editor is not visible after the details button is clicked.
    QRect Details;
    TTextRead ContentRead, DetailsRead;
};

// Shows each box as a user meets it, records where it stands, opens its
// details, records again, and presses its first button.
class TScreenPresenter final : public IDialogsPresenter
{
public:
    int Present(TDialogsKindEnum, TMessageBox& ABox) override
    {
        TBoxOnScreen seen;
        // Reads the frame in screen coordinates, then each button mapped to global coordinates, so
        // all can be compared with Screen.
        const auto standing = [&ABox] {
            QList<QRect> rects{ABox.frameGeometry()};
            for (const QPushButton* button : ABox.Buttons())
                rects << QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
            return rects;
        };
        ABox.show();
        // Measured only once the window is exposed, when its geometry has settled.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&ABox));
        seen.Screen = ABox.screen()->availableGeometry();
        seen.Closed = standing();
        const QScrollBar* bar = ABox.findChild<QScrollArea*>("scText")->verticalScrollBar();
        seen.TextScrolls = bar->isVisible() && bar->maximum() > 0;
        ABox.findChild<QToolButton*>("btDetails")->click();
        // Lets the box lay itself out with the details open before it is measured again.
        QCoreApplication::processEvents();
        seen.Opened = standing();
        const auto* details = ABox.findChild<QPlainTextEdit*>("mmDetails");
        if (details->isVisible())
            seen.Details = QRect(details->mapToGlobal(QPoint(0, 0)), details->size());
        seen.ContentRead = Read(*ABox.findChild<QWidget*>("lbContent"));
        seen.DetailsRead = Read(*ABox.findChild<QPlainTextEdit*>("mmDetails"));
        Seen << seen;
        // Clicking the first button closes the box, so Present returns without a user.
        ABox.Buttons().first()->click();
        return ABox.result();
    }

    QList<TBoxOnScreen> Seen;
};

} // namespace

// A server may write a message of any length, or hundreds of them: the box
// stays on the terminal's screen, its text scrolls inside it, its buttons
// show and its details open within it.
TEST_F(ExceptionHandler, ABoxFitsTheScreenWhateverTheServerWrote)
{
    QString longText;
    while (longText.size() < 5000)
        longText += QStringLiteral("A operação %1 não pode ser iniciada nesta máquina agora. ")
                        .arg(longText.size());
    longText.truncate(5000);
    QList<QPair<QString, QString>> many;
    for (int i = 1; i <= 200; ++i)
        many.append({QStringLiteral("TS%1").arg(i, 3, 10, QLatin1Char('0')),
                     QStringLiteral("A operação %1 não está em andamento.").arg(i)});
    struct TCase
    {
        const char* Name;
        QList<QPair<QString, QString>> Messages;
    } cases[] = {
        {"a message of 5,000 characters", {{"TS001", longText}}},
        {"200 messages", many},
        {"5,000 characters without a blank", {{"TS001", QString(5000, u'W')}}},
    };
    TFakeServer server;
    const auto presenter = std::make_shared<TScreenPresenter>();
    // Replaces the fake presenter for this test only; SetUp of the next test releases the
    // container.
    TDialogsContainerSingleton::Instance()->SetPresenter(presenter);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        server.Answer(
            "POST", "/timesheets/setups",
            TFakeAnswer::Error(409, {"EBusinessException", "Rejected", c.Messages, "r-1"}));
        Handle([&] { NewHandledRequest(BaseUrlOf(server), "/timesheets/setups")->Post(); });
        ASSERT_FALSE(presenter->Seen.isEmpty());
        const TBoxOnScreen seen = presenter->Seen.takeLast();
        // Holds the screen to terminal size, so fitting in it means fitting on a 1366 by 768
        // display.
        EXPECT_LE(seen.Screen.width(), 1366);
        EXPECT_LE(seen.Screen.height(), 768);
        EXPECT_TRUE(seen.TextScrolls);
        for (const bool opened : {false, true}) {
            SCOPED_TRACE(opened ? "details open" : "details closed");
            const QList<QRect>& rects = opened ? seen.Opened : seen.Closed;
            // The frame and the box's single button.
            ASSERT_EQ(rects.size(), 2); // the box and its "&Ok"
            for (const QRect& rect : rects)
                EXPECT_TRUE(seen.Screen.contains(rect))
                    << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
        }
        EXPECT_TRUE(seen.Screen.contains(seen.Details));
        EXPECT_FALSE(seen.Details.isEmpty());
    }
}

// A path or a request id longer than a line wraps inside the box, yet a
// screen reader and a copy get it exactly as the server wrote it; the reader
// gets it once, under the name of the text that holds it.
TEST_F(ExceptionHandler, ABoxKeepsLongTokensAsWritten)
{
    QString path = QStringLiteral("/data/fabora/terminais");
    // The base path has 22 characters and each "/lote_NNNN" adds 10, so 18 folders give 202
    // characters, cut to 200.
    for (int folder = 1; path.size() < 200; ++folder)
        path += QStringLiteral("/lote_%1").arg(folder, 4, 10, QLatin1Char('0'));
    path.truncate(200);
    const QString message = Format("Não foi possível gravar o arquivo %s.", path);
    QString requestId = QStringLiteral("req");
    while (requestId.size() < 120)
        requestId += QStringLiteral("-%1").arg(requestId.size() * 7919, 8, 16, QLatin1Char('0'));
    const QString requestLine = Format("Id da requisição: %s", requestId);

    TFakeServer server;
    server.Answer("POST", "/timesheets/setups",
                  TFakeAnswer::Error(
                      409, {"EBusinessException", "Rejected", {{"TS001", message}}, requestId}));
    const auto presenter = std::make_shared<TScreenPresenter>();
    TDialogsContainerSingleton::Instance()->SetPresenter(presenter);
    Handle([&] { NewHandledRequest(BaseUrlOf(server), "/timesheets/setups")->Post(); });
    ASSERT_EQ(presenter->Seen.size(), 1);
    const TBoxOnScreen& seen = presenter->Seen.first();

    EXPECT_EQ(seen.ContentRead.Name, QStringLiteral("Mensagem"));
    // Equal to the message, with no break that the wrapping might have inserted.
    EXPECT_EQ(seen.ContentRead.Value, message);
    EXPECT_EQ(seen.ContentRead.Copied, message);
    // Line ends in the details read and copy as the platform's own.
    for (const QString& details : {seen.DetailsRead.Value, seen.DetailsRead.Copied})
        EXPECT_TRUE(details.split(u'\n').contains(requestLine)) << details.toStdString();
    // A single short message fits without scrolling, though it has to wrap.
    EXPECT_FALSE(seen.TextScrolls);
    for (const QList<QRect>& rects : {seen.Closed, seen.Opened}) {
        ASSERT_EQ(rects.size(), 2);
        for (const QRect& rect : rects)
            EXPECT_TRUE(seen.Screen.contains(rect))
                << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
    }
    EXPECT_TRUE(seen.Screen.contains(seen.Details));
}

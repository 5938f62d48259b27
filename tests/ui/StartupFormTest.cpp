/*
 * Tests the start-up login window: its cards, closing, dragging, remembered credentials, the
 * refusal to close while a request is pending, the settings dialog its gear opens, its layout at
 * larger fonts, and the process exit after a settings reset. TTestStartupForm replaces the
 * login-success hook with a counter that accepts the dialog only when allowed. The fixture's fake
 * server FServer answers requests; answers are set before the form is built, and a gate holds an
 * answer back until released, so a test can act while the request is still in flight.
 */
#include "tests/support/FakeTerminate.h"
#include "tests/support/LayoutCheck.h"
#include "tests/ui/LoginFixture.h"
#include "ui/base/Base.LoginFrame.h"
#include "ui/base/Base.RecoverFrame.h"
#include "ui/base/Base.ServerConfig.DialogForm.h"
#include "ui/base/Base.StartupForm.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTimer>
#include <cstdlib>

namespace {

// A start-up window that counts completed logins and, when told to, accepts them.
class TTestStartupForm final : public TBaseStartupForm
{
public:
    // Counts every completed login, whether or not it is accepted.
    int Successes = 0;
    // When false, a successful login leaves the window open so the test can go on driving it.
    bool AcceptLogin = true;

protected:
    void DoOnLoginSuccess() override
    {
        ++Successes;
        if (AcceptLogin)
            accept();
    }
};

class StartupForm : public LoginFixture
{
protected:
    // Reports a missing child as a test failure that names it, then returns whatever was found.
    template <class T> static T* Find(const QWidget& AForm, const char* AName)
    {
        T* found = AForm.findChild<T*>(AName);
        EXPECT_NE(found, nullptr) << AName;
        return found;
    }

    // A press, a move by ADistance and a release of the left button on AWidget.
    static void Drag(QWidget* AWidget, QPoint ADistance)
    {
        // The press lands 5 pixels inside the widget, and the global positions shift by the same
        // distance, so a window that follows the pointer moves by exactly ADistance.
        const QPoint start(5, 5);
        const QPoint global = AWidget->mapToGlobal(start);
        QMouseEvent press(QEvent::MouseButtonPress, start, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(AWidget, &press);
        // The move changes no button but reports the left button as held, as a real drag does.
        QMouseEvent move(QEvent::MouseMove, start + ADistance, global + ADistance, Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(AWidget, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, start + ADistance, global + ADistance,
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(AWidget, &release);
    }
};

} // namespace

TEST_F(StartupForm, OpensOnTheLoginCardAndClosesWithCancel)
{
    auto form = TBaseForm::New<TTestStartupForm>();
    EXPECT_TRUE(form->LoadCredentials());
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(form->CardPanel()->currentWidget(), form->LoginCard());
    EXPECT_GE(form->width(), TBaseStartupForm::DesignWidth);
    EXPECT_GE(form->height(), TBaseStartupForm::DesignHeight);
    EXPECT_EQ(Find<QLabel>(*form, "lbAbout")->text(), TAppUtils::GetAppFullTitle() + "\n" +
                                                          TAppUtils::LegalCopyright + " - " +
                                                          TAppUtils::HomePage);

    ShowActive(*form);
    // Closing through the action while nothing is pending rejects the dialog and sends no request.
    form->acClose()->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_EQ(FServer.RequestCount(), 0);
}

// Also for a window constructed directly, whose creation steps run at its
// first showing: they keep what its caller set before.
TEST_F(StartupForm, ShowingAfterALogoutForgetsTheRememberedLogin)
{
    // Both ways of making the window must honour a SetLoadCredentials(false) call made before the
    // first showing.
    for (const bool direct : {false, true}) {
        SCOPED_TRACE(direct ? "constructed directly" : "created with New");
        WriteCredentials("demo", "operador", "1234", false);
        auto form =
            direct ? std::make_unique<TTestStartupForm>() : TBaseForm::New<TTestStartupForm>();
        // Showing then deletes the stored credentials instead of logging in, leaves the tenant
        // empty and keeps the remember-me box checked.
        form->SetLoadCredentials(false);
        ShowActive(*form);

        EXPECT_FALSE(form->LoadCredentials());
        EXPECT_FALSE(QFile::exists(TAppUtils::CredentialsFileName));
        EXPECT_EQ(FServer.RequestCount(), 0);
        EXPECT_EQ(form->Successes, 0);
        EXPECT_EQ(Find<TRequiredLineEdit>(*form->LoginFrame(), "edTenantId")->text(), "");
        EXPECT_TRUE(Find<QCheckBox>(*form, "cbRememberMe")->isChecked());
    }
}

TEST_F(StartupForm, AFullRememberedLoginLogsInAtTheFirstShowing)
{
    WriteCredentials("demo", "operador", "1234", false);
    auto form = TBaseForm::New<TTestStartupForm>();
    // The stored credentials are complete, so showing alone logs in and accepts; the client then
    // holds the token the fake server handed out.
    form->show();
    ASSERT_TRUE(WaitFor([&] { return !form->isVisible(); }));

    EXPECT_EQ(form->Successes, 1);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(TRestClientContainerSingleton::Instance()->AuthToken(), "demo-ana");
}

TEST_F(StartupForm, CannotBeClosedWhileALoginRuns)
{
    // The gate holds back the 204 answer to the login until Release, which keeps the form busy.
    const auto gate = std::make_shared<TFakeGate>();
    TFakeAnswer held;
    held.Status = 204;
    held.Gate = gate;
    FServer.Answer("POST", "/auth/login", held);
    auto form = TBaseForm::New<TTestStartupForm>();
    // Kept open after the login succeeds, so closing afterwards can be checked to give Rejected.
    form->AcceptLogin = false;
    ShowActive(*form);
    Find<TRequiredLineEdit>(*form->LoginFrame(), "edTenantId")->setText("demo");
    Find<TRequiredLineEdit>(*form->LoginFrame(), "edEmailOrUsername")->setText("operador");
    Find<TRequiredLineEdit>(*form->LoginFrame(), "edPassword")->setText("1234");
    Find<QPushButton>(*form, "btLogin")->click();
    ASSERT_TRUE(WaitFor([&] { return FServer.RequestCount() == 1; }));

    EXPECT_FALSE(form->acClose()->isEnabled());
    EXPECT_FALSE(form->acConfig()->isEnabled());
    // While the login is pending, the action, close() and reject() all leave the window open.
    form->acClose()->trigger();
    form->close();
    form->reject();
    EXPECT_TRUE(form->isVisible());

    gate->Release();
    ASSERT_TRUE(WaitFor([&] { return !form->LoginFrame()->IsBusy(); }));
    // The 204 answer counts as one success.
    EXPECT_EQ(form->Successes, 1);
    EXPECT_TRUE(form->acClose()->isEnabled());
    EXPECT_TRUE(form->acConfig()->isEnabled());
    form->acClose()->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Rejected);
}

TEST_F(StartupForm, IsDraggedByItsAboutLineButNotByTheCard)
{
    auto form = TBaseForm::New<TTestStartupForm>();
    ShowActive(*form);
    form->move(100, 100);
    const QPoint start = form->pos();

    // A drag on the card leaves the window where it is; the same drag on the about line moves it
    // by exactly the drag distance.
    Drag(form->LoginCard(), {30, 20});
    EXPECT_EQ(form->pos(), start);
    Drag(Find<QLabel>(*form, "lbAbout"), {30, 20});
    EXPECT_EQ(form->pos(), start + QPoint(30, 20));
}

TEST_F(StartupForm, TheRecoveryCardComesByTheLoginsLinkAndGoesBackByItsOwn)
{
    auto form = TBaseForm::New<TTestStartupForm>();
    ShowActive(*form);
    Find<QPushButton>(*form, "lbRecover")->click();
    EXPECT_EQ(form->CardPanel()->currentWidget(), form->RecoverCard());
    EXPECT_EQ(form->RecoverFrame()->parentWidget(), form->RecoverCard());
    Find<QPushButton>(*form, "lbLogin")->click();
    EXPECT_EQ(form->CardPanel()->currentWidget(), form->LoginCard());

    // A request the server takes returns to the login card by itself.
    Find<QPushButton>(*form, "lbRecover")->click();
    form->RecoverFrame()->edTenantId()->setText("demo");
    form->RecoverFrame()->edEmailOrUsername()->setText("operador");
    form->RecoverFrame()->btRecover()->click();
    // The server's answer shows one information dialog and switches back to the login card.
    ASSERT_TRUE(WaitFor([&] { return !form->RecoverFrame()->IsBusy(); }));
    EXPECT_EQ(form->CardPanel()->currentWidget(), form->LoginCard());
    ASSERT_EQ(ShownDialogs().size(), 1);
    EXPECT_EQ(ShownDialogs()[0].Kind, TDialogsKindEnum::Information);

    // Closing from the recovery card is a cancel like any other.
    Find<QPushButton>(*form, "lbRecover")->click();
    form->acClose()->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Rejected);
}

TEST_F(StartupForm, CannotBeClosedWhileARecoveryRuns)
{
    const auto gate = std::make_shared<TFakeGate>();
    TFakeAnswer held;
    held.Status = 204;
    held.Gate = gate;
    FServer.Answer("POST", "/auth/recover", held);
    auto form = TBaseForm::New<TTestStartupForm>();
    ShowActive(*form);
    Find<QPushButton>(*form, "lbRecover")->click();
    form->RecoverFrame()->edEmailOrUsername()->setText("operador");
    form->RecoverFrame()->btRecover()->click();
    ASSERT_TRUE(WaitFor([&] { return FServer.RequestCount() == 1; }));

    EXPECT_FALSE(form->acClose()->isEnabled());
    EXPECT_FALSE(form->acConfig()->isEnabled());
    // reject() is refused while the gate holds back the recovery request.
    form->reject();
    EXPECT_TRUE(form->isVisible());

    gate->Release();
    ASSERT_TRUE(WaitFor([&] { return !form->RecoverFrame()->IsBusy(); }));
    EXPECT_TRUE(form->acClose()->isEnabled());
    EXPECT_TRUE(form->acConfig()->isEnabled());
    form->acClose()->trigger();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(StartupForm, TheSettingsButtonOpensTheSettingsDialogOverTheWindow)
{
    auto form = TBaseForm::New<TTestStartupForm>();
    ShowActive(*form);
    const QWidget* opened = nullptr;
    const QWidget* parent = nullptr;
    // Queued before trigger(): the settings dialog runs modally, so this timer fires inside the
    // dialog's own loop, records the dialog and cancels it, which lets trigger() return.
    QTimer::singleShot(0, [&] {
        auto* dialog =
            qobject_cast<TBaseServerConfigDialogForm*>(QApplication::activeModalWidget());
        opened = dialog;
        if (!dialog)
            return;
        parent = dialog->parentWidget();
        dialog->acCancel()->trigger();
    });
    form->acConfig()->trigger();
    EXPECT_NE(opened, nullptr);
    EXPECT_EQ(parent, form.get());
    // Closed and freed: the settings are read at the next start, nothing changed now.
    EXPECT_TRUE(form->findChildren<TBaseServerConfigDialogForm*>().isEmpty());
    EXPECT_TRUE(form->isVisible());
}

// The window and the settings dialog its gear opens, with fonts larger than
// the design's: each opens at least at its design size and shows all it
// holds, wrapped texts and both cards included; made as small as it lets
// itself be afterwards, it still does.
TEST_F(StartupForm, ItAndItsSettingsDialogShowEverythingAtAnyFont)
{
    // Checks the layout at the opened size and again at the minimum width with a height of 1,
    // which the window raises to its own minimum height; the opened size is restored afterwards.
    const auto expectShowsEverything = [](QWidget& AWindow) {
        QStringList findings = LayoutFindings(AWindow);
        const QSize opened = AWindow.size();
        AWindow.resize(AWindow.minimumWidth(), 1);
        // Lets the layout follow the resize before it is checked.
        QCoreApplication::processEvents();
        findings << LayoutFindings(AWindow);
        AWindow.resize(opened);
        EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
    };
    const QFont font = QApplication::font();
    // Puts the application font back even when a check fails part way through.
    const auto restoreFont = qScopeGuard([font] { QApplication::setFont(font); });
    for (const qreal scale : {1.0, 1.25, 1.5}) {
        SCOPED_TRACE(scale);
        QFont larger = font;
        larger.setPointSizeF(font.pointSizeF() * scale);
        QApplication::setFont(larger);
        auto form = TBaseForm::New<TTestStartupForm>();
        ShowActive(*form);
        EXPECT_GE(form->width(), TBaseStartupForm::DesignWidth);
        EXPECT_GE(form->height(), TBaseStartupForm::DesignHeight);
        for (QWidget* card : {form->LoginCard(), form->RecoverCard()}) {
            // Each card is checked in turn, because only the current card is shown and laid out.
            form->CardPanel()->setCurrentWidget(card);
            expectShowsEverything(*form);
        }
        QSize opened;
        // Same modal pattern as the settings test: the timer reaches the dialog while trigger()
        // waits for it to close.
        QTimer::singleShot(0, [&] {
            auto* dialog =
                qobject_cast<TBaseServerConfigDialogForm*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            opened = dialog->size();
            expectShowsEverything(*dialog);
            dialog->acCancel()->trigger();
        });
        form->acConfig()->trigger();
        // The dialog must open at least this large at every scale; if it never opened, opened
        // stays empty and fails here.
        EXPECT_GE(opened.width(), 427);
        EXPECT_GE(opened.height(), 359);
    }
}

// The real end of the program, so in a process of its own: resetting in the
// settings dialog closes it and the start-up window, which gives cancel.
TEST_F(StartupForm, ResettingTheSettingsEndsBothModalWindows)
{
    // The threadsafe style runs the child by re-executing the test binary, so it starts from a
    // fresh process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // A sequence that does not wind down must not hang the tests.
            QTimer::singleShot(10000, [] { std::_Exit(3); });
            auto form = TBaseForm::New<TTestStartupForm>();
            QTimer::singleShot(0, [&form] {
                // Queued before the settings dialog opens, so it runs inside the dialog's modal
                // loop; exit code 4 means no settings dialog was found there.
                QTimer::singleShot(0, [] {
                    auto* dialog = qobject_cast<TBaseServerConfigDialogForm*>(
                        QApplication::activeModalWidget());
                    if (!dialog)
                        std::_Exit(4);
                    dialog->acReset()->trigger();
                });
                // Runs once exec() below has started the window's loop; the reset must end both
                // modal windows, and the child exits 0 only if exec() returned Rejected with the
                // form hidden.
                form->acConfig()->trigger();
            });
            const int result = form->exec();
            std::_Exit(result == QDialog::Rejected && !form->isVisible() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

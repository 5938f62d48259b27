#include "app/Business.EmployeeProfile.h"
#include "app/Business.System.StartupForm.h"
#include "tests/support/FixedClock.h"
#include "tests/ui/LoginFixture.h"
#include "ui/base/Base.LoginFrame.h"
#include "ui/base/Base.RecoverFrame.h"
#include "ui/frontend/Frontend.Msgs.h"
#include "ui/platform/Platform.Edits.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// The terminal's start-up window against the demo server, with the employee
// observer of the run: "operador" (Ana) records time, "elisa" does not.
class SystemStartupForm : public LoginFixture
{
protected:
    void SetUp() override
    {
        LoginFixture::SetUp();
        FGlobalData.emplace();
        FForm = TBaseForm::New<TSystemStartupForm>();
        ShowActive(*FForm);
    }
    void TearDown() override
    {
        FForm.reset();
        FGlobalData.reset();
        LoginFixture::TearDown();
    }

    void LogIn(const QString& AUser)
    {
        FForm->LoginFrame()->findChild<TRequiredLineEdit*>("edTenantId")->setText("demo");
        FForm->LoginFrame()->findChild<TRequiredLineEdit*>("edEmailOrUsername")->setText(AUser);
        FForm->LoginFrame()->findChild<TRequiredLineEdit*>("edPassword")->setText("1234");
        FForm->LoginFrame()->findChild<QPushButton*>("btLogin")->click();
    }

    // Waits until the window has closed or shown a dialog, and the task has ended.
    void WaitForTheEnd(qsizetype ADialogsBefore = 0)
    {
        ASSERT_TRUE(WaitFor([&] {
            return (!FForm->isVisible() || ShownDialogs().size() > ADialogsBefore) &&
                   !FForm->IsLocked() && !FForm->LoginFrame()->IsBusy();
        }));
    }

    static void Publish(const QString& AUsername)
    {
        TEmployeeDto employee;
        employee.SetUsername(AUsername);
        EmployeeGlobalData()->SetData(&employee);
    }

    std::optional<TEmployeeGlobalDataScope> FGlobalData;
    std::unique_ptr<TSystemStartupForm> FForm;
};

class TRecordingListener final : public IEmployeeGlobalDataListener
{
public:
    void GlobalDataChanged(TEmployeeDto* AData) override
    {
        Seen << (AData ? AData->Username() : QStringLiteral("none"));
    }
    QStringList Seen;
};

} // namespace

TEST_F(SystemStartupForm, AnEmployeeWhoRecordsTimeClosesTheWindowWithOk)
{
    TRecordingListener listener;
    EmployeeGlobalData()->AddListener(listener);
    LogIn("operador");
    WaitForTheEnd();

    EXPECT_FALSE(FForm->isVisible());
    EXPECT_EQ(FForm->result(), QDialog::Accepted);
    EXPECT_EQ(listener.Seen, QStringList({"none", "operador"}));
    EXPECT_EQ(EmployeeGlobalData()->Data()->FullName(), "Ana Souza");
    EXPECT_TRUE(ShownDialogs().isEmpty());
    EXPECT_EQ(FServer.LastRequest().Path, "/employees/me");
    EXPECT_EQ(FServer.LastRequest().Header("Authorization"), "Bearer demo-ana");
    EmployeeGlobalData()->RemoveListener(listener);
}

TEST_F(SystemStartupForm, ARefusedOrFailedFetchLeavesTheWindowOpenAndUsable)
{
    const struct
    {
        const char* Name;
        std::optional<TFakeAnswer> Me; // none: the demo server's own answer
        QString Content;
    } cases[] = {
        {.Name = "does not record time",
         .Me = std::nullopt,
         .Content = TEmployeeProfileUtils::NotAllowedToRecordTimeMessage()},
        {.Name = "server under maintenance",
         .Me = TFakeAnswer{.Status = 503, .Body = "<html>down</html>", .ContentType = "text/html"},
         .Content = TFrontendMsgs::ServerMaintenance()},
    };
    Publish("bruno");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Me)
            FServer.Answer("GET", "/employees/me", *c.Me);
        const qsizetype before = ShownDialogs().size();
        LogIn(c.Me ? "operador" : "elisa");
        WaitForTheEnd(before);

        ASSERT_EQ(ShownDialogs().size(), before + 1);
        EXPECT_EQ(ShownDialogs().last().Kind, TDialogsKindEnum::Error);
        EXPECT_EQ(ShownDialogs().last().Content, c.Content);
        EXPECT_TRUE(FForm->isVisible());
        EXPECT_EQ(FForm->CardPanel()->currentWidget(), FForm->LoginCard());
        EXPECT_EQ(EmployeeGlobalData()->Data()->Username(), "bruno");
        EXPECT_FALSE(FForm->ActionList()->IsSuspended());
        EXPECT_FALSE(FForm->LoginFrame()->ActionList()->IsSuspended());
    }

    // Still usable: the next login goes through.
    FServer.Answer("GET", "/employees/me", [](const TFakeRequest&) {
        return TFakeAnswer::Json(R"({"Username":"operador","ExecutesTimeSheet":true})");
    });
    LogIn("operador");
    WaitForTheEnd(ShownDialogs().size());
    EXPECT_EQ(FForm->result(), QDialog::Accepted);
    EXPECT_EQ(EmployeeGlobalData()->Data()->Username(), "operador");
}

TEST_F(SystemStartupForm, WhileTheEmployeeIsFetchedTheWindowStaysAndNoSecondLoginStarts)
{
    const auto gate = std::make_shared<TFakeGate>();
    TFakeAnswer held = TFakeAnswer::Json(R"({"Username":"operador","ExecutesTimeSheet":true})");
    held.Gate = gate;
    FServer.Answer("GET", "/employees/me", held);
    LogIn("operador");
    ASSERT_TRUE(WaitFor([&] {
        return FServer.RequestCount() == 2 && !FForm->LoginFrame()->IsBusy();
    })); // the login has ended, the fetch is held

    EXPECT_TRUE(FForm->IsLocked());
    FForm->acClose()->trigger();
    FForm->close();
    FForm->reject();
    EXPECT_TRUE(FForm->isVisible());
    // The card emptied its fields after the login; filled again, neither a
    // click, nor Return, nor the action itself starts another one.
    FForm->LoginFrame()->findChild<TRequiredLineEdit*>("edTenantId")->setText("demo");
    FForm->LoginFrame()->findChild<TRequiredLineEdit*>("edEmailOrUsername")->setText("operador");
    FForm->LoginFrame()->findChild<TRequiredLineEdit*>("edPassword")->setText("1234");
    auto* login = FForm->LoginFrame()->findChild<QPushButton*>("btLogin");
    QTest::mouseClick(FForm->windowHandle(), Qt::LeftButton, {},
                      login->mapTo(FForm.get(), login->rect().center()));
    QTest::keyClick(FForm->windowHandle(), Qt::Key_Return);
    FForm->LoginFrame()->acLogin()->trigger();
    EXPECT_FALSE(FForm->LoginFrame()->IsBusy()); // a login would be busy from its start
    EXPECT_EQ(LoginRequests().size(), 1);

    gate->Release();
    WaitForTheEnd();
    EXPECT_EQ(FForm->result(), QDialog::Accepted);
    EXPECT_EQ(LoginRequests().size(), 1);
    EXPECT_FALSE(FForm->LoginFrame()->ActionList()->IsSuspended());
}

// A tap on a card's button hides it while its request runs, which takes the
// focus from it; afterwards Enter still presses it.
TEST_F(SystemStartupForm, EnterLogsInAfterALoginRefusedByATap)
{
    TBaseLoginFrame* frame = FForm->LoginFrame();
    auto* password = frame->findChild<TRequiredLineEdit*>("edPassword");
    auto* login = frame->findChild<QPushButton*>("btLogin");
    frame->findChild<TRequiredLineEdit*>("edTenantId")->setText("demo");
    frame->findChild<TRequiredLineEdit*>("edEmailOrUsername")->setText("operador");
    password->setText("4321");
    TapWidget(*login);
    WaitForTheEnd();
    ASSERT_EQ(ShownDialogs().size(), 1); // closed by its button
    EXPECT_EQ(ShownDialogs()[0].Content, "Empresa, usuário ou senha inválidos.");

    password->setText("1234");
    EXPECT_TRUE(login->isDefault());
    QTest::keyClick(FForm->windowHandle(), Qt::Key_Return);
    WaitForTheEnd(1);
    EXPECT_EQ(LoginRequests().size(), 2);
    EXPECT_EQ(FForm->result(), QDialog::Accepted);
}

// The same for the recovery card; and once it hands back to the login card,
// Enter is the login's again.
TEST_F(SystemStartupForm, EnterAsksAgainAfterARecoveryRefusedByATapThenLogsIn)
{
    TManualMonotonicClock clock(1'000'000);
    TapWidget(*FForm->LoginFrame()->findChild<QPushButton*>("lbRecover"));
    ASSERT_EQ(FForm->CardPanel()->currentWidget(), FForm->RecoverCard());
    TBaseRecoverFrame* recover = FForm->RecoverFrame();
    recover->edTenantId()->setText("demo");
    recover->edEmailOrUsername()->setText("ninguem");
    TapWidget(*recover->btRecover());
    ASSERT_TRUE(WaitFor([&] { return ShownDialogs().size() == 1 && !recover->IsBusy(); }));
    EXPECT_EQ(ShownDialogs()[0].Content, "Empresa ou usuário não encontrado.");

    TapWidget(*recover->edEmailOrUsername());
    recover->edEmailOrUsername()->setText("operador");
    clock.AdvanceMs(qint64(TBaseRecoverFrame::RequestIntervalInSeconds + 1) * 1000);
    EXPECT_TRUE(recover->btRecover()->isDefault());
    QTest::keyClick(FForm->windowHandle(), Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return ShownDialogs().size() == 2 && !recover->IsBusy(); }));
    EXPECT_EQ(ShownDialogs()[1].Kind, TDialogsKindEnum::Information);
    EXPECT_EQ(FForm->CardPanel()->currentWidget(), FForm->LoginCard());

    TBaseLoginFrame* frame = FForm->LoginFrame();
    frame->findChild<TRequiredLineEdit*>("edTenantId")->setText("demo");
    frame->findChild<TRequiredLineEdit*>("edEmailOrUsername")->setText("operador");
    TapWidget(*frame->findChild<TRequiredLineEdit*>("edPassword"));
    frame->findChild<TRequiredLineEdit*>("edPassword")->setText("1234");
    EXPECT_TRUE(frame->findChild<QPushButton*>("btLogin")->isDefault());
    QTest::keyClick(FForm->windowHandle(), Qt::Key_Return);
    WaitForTheEnd(2);
    EXPECT_EQ(FForm->result(), QDialog::Accepted);
}

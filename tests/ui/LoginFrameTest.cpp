/*
 * Exercises the login card against the fake demo server of LoginFixture: the field fonts, the
 * refusal of blank fields, a successful login and what it remembers, a refused login, the busy
 * state, filling the card from a remembered login, and the tenant as a host label. The fixture
 * hosts the frame in a 360 by 360 widget, counts successful logins through the frame's callback,
 * and finds its parts by object name. PressLogin waits until the frame is no longer busy, so every
 * check after it sees a finished login.
 */
#include "tests/ui/LoginFixture.h"
#include "ui/base/Base.LoginFrame.h"
#include "ui/platform/Platform.Wait.h"

#include <QCheckBox>
#include <QPushButton>
#include <QUrl>

namespace {

// A login card in a window of its own, with its parts at hand.
class LoginFrame : public LoginFixture
{
protected:
    void SetUp() override
    {
        LoginFixture::SetUp();
        FHost = std::make_unique<QWidget>();
        FHost->resize(360, 360);
        // The callback only increments FSuccesses; tests compare it against a count taken before
        // the action.
        FFrame = TBaseFrame::New<TBaseLoginFrame>(FHost.get(), [this] { ++FSuccesses; });
        Tenant = Find<TRequiredLineEdit>("edTenantId");
        User = Find<TRequiredLineEdit>("edEmailOrUsername");
        Password = Find<TRequiredLineEdit>("edPassword");
        RememberMe = Find<QCheckBox>("cbRememberMe");
        Login = Find<QPushButton>("btLogin");
        Spinner = Find<TActivityIndicator>("ActivityIndicator");
    }

    void TearDown() override
    {
        // The host is reset before the base tear-down releases the dialogs scope and the client
        // and task singletons.
        FHost.reset();
        LoginFixture::TearDown();
    }

    template <class T> T* Find(const char* AName)
    {
        // A missing child records a failure that names it and yields null.
        T* found = FFrame->findChild<T*>(AName);
        EXPECT_NE(found, nullptr) << AName;
        return found;
    }

    void Type(const QString& ATenant, const QString& AUser, const QString& APassword)
    {
        Tenant->setText(ATenant);
        User->setText(AUser);
        Password->setText(APassword);
    }

    // Presses "Entrar" and waits until the login (if one started) has ended.
    void PressLogin()
    {
        Login->click();
        // This also returns at once when validation refuses the login, since the frame never
        // becomes busy.
        ASSERT_TRUE(WaitFor([this] { return !FFrame->IsBusy(); }));
    }

    std::unique_ptr<QWidget> FHost;
    TBaseLoginFrame* FFrame = nullptr;
    int FSuccesses = 0;
    TRequiredLineEdit* Tenant = nullptr;
    TRequiredLineEdit* User = nullptr;
    TRequiredLineEdit* Password = nullptr;
    QCheckBox* RememberMe = nullptr;
    QPushButton* Login = nullptr;
    TActivityIndicator* Spinner = nullptr;
};

} // namespace

// The three fields are written larger than the body text, as the recovery card's.
TEST_F(LoginFrame, FieldsAreWrittenFifteenPixelsHigh)
{
    for (const TRequiredLineEdit* field : {Tenant, User, Password}) {
        EXPECT_EQ(field->font().pixelSize(), 15) << field->objectName().toStdString();
        EXPECT_EQ(field->font().family(), QApplication::font().family());
    }
}

TEST_F(LoginFrame, BlankFieldsShowTheirErrorsAndSendNothing)
{
    // The expected hints come from the frame's own message functions, so the cases follow their
    // wording.
    const QString tenantError = TBaseLoginFrameMsgs::TenantIdRequired();
    const QString userError = TBaseLoginFrameMsgs::EmailOrUsernameRequired();
    const QString passwordError = TBaseLoginFrameMsgs::PasswordRequired();
    struct TCase
    {
        QString Tenant, User, Password;
        QString TenantHint, UserHint, PasswordHint;
    } cases[] = {
        {"", "", "", tenantError, userError, passwordError},
        {"  ", "\t", " ", tenantError, userError, passwordError},
        {"demo", "", "1234", "", userError, ""},
        {"demo", "operador", "   ", "", "", passwordError},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE((c.Tenant + "|" + c.User + "|" + c.Password).toStdString());
        Type(c.Tenant, c.User, c.Password);
        PressLogin();
        EXPECT_EQ(Tenant->ErrorHint(), c.TenantHint);
        EXPECT_EQ(User->ErrorHint(), c.UserHint);
        EXPECT_EQ(Password->ErrorHint(), c.PasswordHint);
        // No case sends a request, so the count stays zero across the whole loop.
        EXPECT_EQ(FServer.RequestCount(), 0);
        EXPECT_EQ(FSuccesses, 0);
    }
}

TEST_F(LoginFrame, ASuccessfulLoginKeepsTheTokenAndRemembersOnlyWhenAsked)
{
    for (const bool remember : {true, false}) {
        SCOPED_TRACE(remember ? "remember me" : "forget me");
        // A login remembered earlier, which an unticked box must remove.
        WriteCredentials("old", "someone", "", true);
        Type("demo", "operador", "1234");
        RememberMe->setChecked(remember);
        const int before = FSuccesses;
        PressLogin();

        EXPECT_EQ(FSuccesses, before + 1);
        EXPECT_TRUE(ShownDialogs().isEmpty());
        // A successful login clears all three fields.
        EXPECT_EQ(Tenant->text() + User->text() + Password->text(), "");
        // Read in both rounds; with no file it is expected to give empty fields and RememberMe
        // false.
        const auto remembered = TCredentialsFileDto::CreateFromCredentialsFile();
        EXPECT_EQ(QFile::exists(TAppUtils::CredentialsFileName), remember);
        EXPECT_EQ(remembered->TenantId(), remember ? "demo" : "");
        EXPECT_EQ(remembered->EmailOrUsername(), remember ? "operador" : "");
        // Even when remembering, the typed password is not kept in the file.
        EXPECT_EQ(remembered->RawPassword().Value, "");
        EXPECT_EQ(remembered->RememberMe(), remember);

        // The next request carries the token the server answered.
        TRestClient::New()->Resource("/employees/me").Get();
        // The demo server's login answer supplies this token, which later requests carry.
        EXPECT_EQ(FServer.LastRequest().Header("Authorization"), "Bearer demo-ana");
    }
}

TEST_F(LoginFrame, ARefusedLoginKeepsTheFieldsAndFocusesThePassword)
{
    // The window must be active for hasFocus to report the focus move.
    ShowActive(*FHost);
    Type("demo", "operador", "errada");
    // Focus starts on the tenant, so the password's focus afterwards comes from the refusal.
    Tenant->setFocus();
    PressLogin();

    EXPECT_EQ(FSuccesses, 0);
    // The application's exception handler reported it in the server's words,
    // not as a fault of the program.
    ASSERT_EQ(ShownDialogs().size(), 1);
    EXPECT_EQ(ShownDialogs()[0].Kind, TDialogsKindEnum::Error);
    EXPECT_EQ(ShownDialogs()[0].Content, "Empresa, usuário ou senha inválidos.");
    EXPECT_TRUE(ShownDialogs()[0].Details.startsWith("Código do erro: AUTH001"))
        << ShownDialogs()[0].Details.toStdString();
    EXPECT_EQ(Tenant->text(), "demo");
    EXPECT_EQ(User->text(), "operador");
    EXPECT_EQ(Password->text(), "errada");
    EXPECT_TRUE(Password->isEnabled());
    EXPECT_TRUE(Password->hasFocus());
    EXPECT_TRUE(Login->isVisible());
    EXPECT_FALSE(Spinner->isVisible());
}

TEST_F(LoginFrame, WhileBusyOnlyTheSpinnerIsActive)
{
    ShowActive(*FHost);
    // The 204 answer is held by the gate, so the login stays pending until it is released.
    const auto gate = std::make_shared<TFakeGate>();
    TFakeAnswer held;
    held.Status = 204;
    held.Gate = gate;
    FServer.Answer("POST", "/auth/login", held);
    Type("demo", "operador", "1234");
    Login->click();

    // Waiting for the request to arrive ensures the frame is in its busy state before it is
    // inspected.
    ASSERT_TRUE(WaitFor([this] { return FServer.RequestCount() == 1; }));
    EXPECT_TRUE(FFrame->IsBusy());
    EXPECT_FALSE(Login->isVisible());
    EXPECT_TRUE(Spinner->isVisible());
    EXPECT_TRUE(Spinner->IsActive());
    for (QWidget* input : std::initializer_list<QWidget*>{Tenant, User, Password, RememberMe})
        EXPECT_FALSE(input->isEnabled()) << input->objectName().toStdString();
    // Enter reaches no second login.
    FFrame->acLogin()->trigger();

    gate->Release();
    ASSERT_TRUE(WaitFor([this] { return !FFrame->IsBusy(); }));
    EXPECT_EQ(LoginRequests().size(), 1);
    EXPECT_EQ(FSuccesses, 1);
    EXPECT_TRUE(Login->isVisible());
    EXPECT_FALSE(Spinner->isVisible());
    EXPECT_FALSE(Spinner->IsActive());
}

TEST_F(LoginFrame, RememberedLoginFillsTheCardAndMayLogInAtOnce)
{
    enum class TFocus
    {
        Unchanged,
        Tenant,
        Password
    };
    struct TCase
    {
        const char* Name;
        QString Tenant, User, Password;
        bool RememberMe;
        bool LogsIn;
        TFocus Focus;
    } cases[] = {
        {"all three: logs in", "demo", "operador", "1234", false, true, TFocus::Unchanged},
        {"no password, remembered", "demo", "operador", "", true, false, TFocus::Password},
        {"no password, not remembered", "demo", "operador", "", false, false, TFocus::Tenant},
        {"no user", "demo", " ", "1234", true, false, TFocus::Unchanged},
        {"no file", "", "", "", false, false, TFocus::Unchanged},
    };
    ShowActive(*FHost);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts with no file; an empty tenant means none is written.
        QFile::remove(TAppUtils::CredentialsFileName);
        if (!c.Tenant.isEmpty())
            WriteCredentials(c.Tenant, c.User, c.Password, c.RememberMe);
        // Ticked opposite to the file, so a matching box afterwards proves the file set it.
        RememberMe->setChecked(!c.RememberMe); // the file decides
        // Unchanged focus means it stays on this field.
        User->setFocus();
        const qsizetype loginsBefore = LoginRequests().size();
        const int successesBefore = FSuccesses;

        FFrame->LoadCredentials();
        ASSERT_TRUE(WaitFor([this] { return !FFrame->IsBusy(); }));

        EXPECT_EQ(LoginRequests().size() - loginsBefore, c.LogsIn ? 1 : 0);
        EXPECT_EQ(FSuccesses - successesBefore, c.LogsIn ? 1 : 0);
        if (!c.LogsIn) {
            EXPECT_EQ(Tenant->text(), c.Tenant);
            EXPECT_EQ(RememberMe->isChecked(), c.RememberMe);
        }
        // Other cases check the tenant text and the box only when no login ran.
        if (c.LogsIn)
            continue; // the login itself moves the focus
        QWidget* focused = c.Focus == TFocus::Tenant     ? Tenant
                           : c.Focus == TFocus::Password ? static_cast<QWidget*>(Password)
                                                         : User;
        EXPECT_TRUE(focused->hasFocus());
    }
}

TEST_F(LoginFrame, TheTenantNamesTheServerOnlyAsAValidHostLabel)
{
    const QString invalid = TBaseLoginFrameMsgs::InvalidTenantId();
    struct TCase
    {
        QString Tenant;
        TSettingsFile Settings;
        QString Refusal; // empty: the login is sent
        QString Host;    // the server's name the login went to
    } cases[] = {
        {"demo", TSettingsFile::Absent, "", "demo.localhost"},
        {" Demo-2 ", TSettingsFile::Absent, "", "Demo-2.localhost"},
        {QString(63, u'a'), TSettingsFile::Absent, "", QString(63, u'a') + ".localhost"},
        {QString(64, u'a'), TSettingsFile::Absent, invalid, ""},
        {"acme corp", TSettingsFile::Absent, invalid, ""},
        {"demo.evil", TSettingsFile::Absent, invalid, ""},
        {"evil/x?y#", TSettingsFile::Absent, invalid, ""},
        {"-demo", TSettingsFile::Absent, invalid, ""},
        {"demo-", TSettingsFile::Absent, invalid, ""},
        {"ação", TSettingsFile::Absent, invalid, ""},
        {"acme corp", TSettingsFile::Present, "", "127.0.0.1"},
        {"ação/1", TSettingsFile::Present, "", "127.0.0.1"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Tenant.toStdString());
        // Rebuilds the REST client for each case, with or without the settings file.
        UseSettingsFile(c.Settings);
        const qsizetype before = LoginRequests().size();
        Type(c.Tenant, "operador", "1234");
        PressLogin();

        EXPECT_EQ(Tenant->ErrorHint(), c.Refusal);
        ASSERT_EQ(LoginRequests().size() - before, c.Refusal.isEmpty() ? 1 : 0);
        if (!c.Refusal.isEmpty())
            continue;
        const TFakeRequest login = LoginRequests().last();
        // QUrl lower-cases the host, so "Demo-2" is expected as "demo-2.localhost".
        EXPECT_EQ(QUrl("http://" + login.Header("Host")).host(), c.Host.toLower());
        // The body carries the tenant exactly as typed, surrounding spaces included.
        EXPECT_EQ(BodyText(login, "TenantId"), c.Tenant);
    }
}

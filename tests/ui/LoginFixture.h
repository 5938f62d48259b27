#pragma once

#include "app/Handlers.h"
#include "domain/dto/Business.User.Credentials.Dto.h"
#include "framework/Nx.AppUtils.h"
#include "framework/Nx.Async.h"
#include "framework/Nx.Hash.h"
#include "framework/Nx.RestClient.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/FakeServer.h"
#include "tests/support/FakeServerDemo.h"
#include "tests/support/RestClientFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/UiFixture.h"
#include "ui/platform/Platform.Edits.h"

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <memory>
#include <optional>

// The services of a login as start-up builds them (tasks reporting to the
// application's exception handler, requests through the request handler),
// against the demo server: company "demo", user "operador", password "1234".
// Dialogs are answered by a fake presenter that records them.
class LoginFixture : public ScreenFixture
{
protected:
    enum class TSettingsFile
    {
        Present, // the server as configured, the tenant only in the body
        Absent   // the tenant is the sub-domain of "localhost", which resolves to loopback
    };

    void SetUp() override
    {
        ScreenFixture::SetUp();
        AddDemoAnswers(FServer);
        TAsyncBuilder::Build([](const Exception& E) { TExceptionHandler::OnHandleException(E); });
        UseSettingsFile(TSettingsFile::Present);
        FDialogs.emplace();
    }

    void TearDown() override
    {
        FDialogs.reset();
        TRestClientContainerSingleton::ReleaseInstance();
        TAsyncContainerSingleton::ReleaseInstance();
        QFile::remove(TAppUtils::CfgFileName);
        QFile::remove(TAppUtils::CredentialsFileName);
        ScreenFixture::TearDown();
    }

    // Builds the REST client anew, as start-up would with or without a settings file.
    void UseSettingsFile(TSettingsFile ASettings)
    {
        TRestClientContainerSingleton::ReleaseInstance();
        QFile::remove(TAppUtils::CfgFileName);
        if (ASettings == TSettingsFile::Present)
            QFile(TAppUtils::CfgFileName).open(QIODevice::WriteOnly);
        ConnectRestClientTo(FServer, ASettings == TSettingsFile::Present
                                         ? FServer.Host()
                                         : QStringLiteral("localhost"));
    }

    // A remembered login as a file on disk; a password only where one is given.
    static void WriteCredentials(const QString& ATenantId, const QString& AEmailOrUsername,
                                 const QString& APassword, bool ARememberMe)
    {
        QJsonObject file{
            {"TenantId", ATenantId},
            {"EmailOrUsername", AEmailOrUsername},
            {"RawPassword", APassword.isEmpty() ? QString() : THashRandom::Encode(APassword)},
            {"RememberMe", ARememberMe}};
        QFile out(TAppUtils::CredentialsFileName);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QJsonDocument(file).toJson(QJsonDocument::Compact));
    }

    // Shows AWindow as the active window, so focus changes can be seen.
    static void ShowActive(QWidget& AWindow)
    {
        AWindow.show();
        QApplication::setActiveWindow(&AWindow);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&AWindow));
    }

    QList<TFakeRequest> LoginRequests() const
    {
        QList<TFakeRequest> logins;
        for (const TFakeRequest& request : FServer.Requests())
            if (request.Path == "/auth/login")
                logins << request;
        return logins;
    }

    static QString BodyText(const TFakeRequest& ARequest, const char* AName)
    {
        return QJsonDocument::fromJson(ARequest.Body).object().value(AName).toString();
    }

    const QList<TShownDialog>& ShownDialogs() { return FDialogs->Presenter().Shown(); }

    TFakeServer FServer;
    std::optional<TFakeDialogsScope> FDialogs;
};

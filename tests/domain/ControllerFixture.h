#pragma once

#include "app/Handlers.h"
#include "framework/Nx.AppUtils.h"
#include "framework/Nx.RestClient.h"
#include "tests/support/FakeServer.h"
#include "tests/support/RestClientFixture.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

// The REST client container as start-up builds it (the request handler's
// hooks, the program's user agent) plus a login's token, pointed at a fake
// server through a settings file, so the base URL carries no sub-domain.
class ControllerTest : public testing::Test
{
protected:
    static constexpr const char* Token = "tok-3f9a";

    void SetUp() override
    {
        QFile settings(TAppUtils::CfgFileName);
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        ConnectRestClientTo(FServer);
        TRestClient::SetUserAgent(TAppUtils::AppName);
        TRestClient::SetAuthToken(QString::fromLatin1(Token));
    }

    void TearDown() override
    {
        TRestClientContainerSingleton::ReleaseInstance();
        QFile::remove(TAppUtils::CfgFileName);
    }

    // The one request that arrived since the last check, with the preset's
    // headers; a body only where one is given, and then as JSON.
    void ExpectRequest(const QString& AMethod, const QString& APath,
                       const QByteArray& ABody = QByteArray())
    {
        const QList<TFakeRequest> requests = FServer.Requests();
        ASSERT_EQ(requests.size(), FSeen + 1);
        FSeen = requests.size();
        const TFakeRequest& request = requests.last();
        EXPECT_EQ(request.Method, AMethod);
        EXPECT_EQ(request.Path, APath);
        EXPECT_TRUE(request.Params.isEmpty());
        EXPECT_EQ(request.Body, ABody);
        EXPECT_EQ(request.Header("Content-Type"),
                  ABody.isEmpty() ? QString() : QStringLiteral("application/json"));
        EXPECT_EQ(request.Header("Authorization"), QStringLiteral("Bearer ") + Token);
        EXPECT_EQ(request.Header("User-Agent"), TAppUtils::AppName);
        EXPECT_EQ(request.Header("Accept"), TRestClientConsts::DefaultAccept());
        EXPECT_EQ(request.Header("Accept-Charset"), TRestClientConsts::DefaultAcceptCharset());
    }

    // The server's error body for AMethod APath reaches the caller of ACall as
    // the request exception carrying that body.
    void ExpectServerErrorReachesCaller(const QString& AMethod, const QString& APath,
                                        const std::function<void()>& ACall, int AStatus = 409)
    {
        FServer.Answer(AMethod, APath,
                       TFakeAnswer::Error(AStatus, {"EBusinessException",
                                                    "Operation 42 is already finished",
                                                    {{"TS002", "A operação já foi finalizada."}},
                                                    "req-42"}));
        try {
            ACall();
            ADD_FAILURE() << "nothing raised";
        } catch (const ERestClientRequestException& e) {
            const TRestMessage& message = e.RestMessage();
            EXPECT_EQ(message.ErrorClass(), "EBusinessException");
            EXPECT_EQ(message.ErrorDetails(), "Operation 42 is already finished");
            EXPECT_EQ(message.HttpStatus(), AStatus);
            EXPECT_EQ(message.HttpMethod(), AMethod);
            EXPECT_EQ(message.HttpResource(), APath);
            EXPECT_EQ(message.HttpRequestId(), "req-42");
            EXPECT_EQ(message.Messages().value("TS002"), "A operação já foi finalizada.");
        }
        FSeen = FServer.RequestCount();
    }

    TFakeServer FServer;
    qsizetype FSeen = 0;
};

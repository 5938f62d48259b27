#pragma once

#include "app/Handlers.h"
#include "framework/Nx.AppUtils.h"
#include "framework/Nx.Async.h"
#include "framework/Nx.RestClient.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/FakeServer.h"
#include "tests/support/RestClientFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/UiFixture.h"
#include "ui/base/Base.Form.h"

#include <QFile>
#include <QJsonDocument>
#include <memory>

// The services a screen that calls the server needs, as start-up builds them:
// skin, dialogs (answered by a fake presenter), tasks reporting to the
// application's exception handler, and the REST client pointed at a fake server.
class ServerScreenFixture : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        FDialogs = std::make_unique<TFakeDialogsScope>();
        TAsyncContainerSingleton::ReleaseInstance();
        TAsyncBuilder::Build([](const Exception& E) { TExceptionHandler::OnHandleException(E); });
        QFile settings(TAppUtils::CfgFileName);
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        ConnectRestClientTo(FServer);
    }

    void TearDown() override
    {
        FDialogs.reset();
        TRestClientContainerSingleton::ReleaseInstance();
        TAsyncContainerSingleton::ReleaseInstance();
        QFile::remove(TAppUtils::CfgFileName);
        ScreenFixture::TearDown();
    }

    // Waits until the form's task has ended (it unlocks the form).
    static void WaitUnlocked(const TBaseForm& AForm)
    {
        ASSERT_TRUE(WaitFor([&] { return !AForm.IsLocked(); }));
    }

    QList<TFakeRequest> RequestsTo(const QString& AMethod) const
    {
        QList<TFakeRequest> found;
        for (const TFakeRequest& request : FServer.Requests())
            if (request.Method == AMethod)
                found << request;
        return found;
    }

    const QList<TShownDialog>& ShownDialogs() const { return FDialogs->Presenter().Shown(); }

    static TFakeAnswer ServerError(int AStatus)
    {
        return TFakeAnswer::Error(AStatus, {"EBusinessException",
                                            "Rejected",
                                            {{"JR001", "Recurso de trabalho inválido."}},
                                            "req-7"});
    }

    TFakeServer FServer;
    std::unique_ptr<TFakeDialogsScope> FDialogs;
};

#pragma once

#include "framework/Nx.Async.h"
#include "tests/domain/ControllerFixture.h"
#include "tests/support/FakeServerDemoDtos.h"

#include <QJsonDocument>
#include <QStringList>

// The demo server's stored records behind the request handler, and the
// tasks' default exception handler recording what reached it.
class LookupTest : public ControllerTest
{
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        AddDemoDtoAnswers(FServer, {});
        TAsyncBuilder::Build([this](const Exception& E) { FHandled << E.Message(); });
    }

    void TearDown() override
    {
        TAsyncContainerSingleton::ReleaseInstance();
        ControllerTest::TearDown();
    }

    // A query document of the last request, compact, as the server reads it.
    QString LastQuery(const QString& AName) const
    {
        return QString::fromUtf8(
            FServer.LastRequest().QueryDocument(AName).toJson(QJsonDocument::Compact));
    }

    static QString Compact(const char* AJson)
    {
        return QString::fromUtf8(QJsonDocument::fromJson(AJson).toJson(QJsonDocument::Compact));
    }

    QStringList FHandled;
};

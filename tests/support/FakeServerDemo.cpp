#include "FakeServerDemo.h"

#include "FakeServer.h"
#include "Nx.AppUtils.h"
#include "Nx.Functions.h"
#include "Nx.ResourceUtils.h"

#include <QDateTime>
#include <QJsonObject>

namespace {

// The health check names the terminal's own product, read from the same
// application information the terminal compares it with.
TFakeAnswer Healthcheck(const QStringList& AAppInfo, const QDateTime& AStartedAt)
{
    const auto value = [&AAppInfo](const char* AKey) {
        return TAppUtils::AppInfoValue(AAppInfo, QString::fromLatin1(AKey));
    };
    const QJsonObject body{
        {QStringLiteral("LegalCopyright"), value("APPINFO_LEGAL_COPYRIGHT")},
        {QStringLiteral("ProductName"), value("APPINFO_PRODUCT_NAME")},
        {QStringLiteral("Homepage"), value("APPINFO_HOME_PAGE")},
        {QStringLiteral("Version"), value("APPINFO_VERSION_NO")},
        {QStringLiteral("Comments"), QStringLiteral("Development server with demo data")},
        {QStringLiteral("OnlineTimespan"),
         SecondsToTimeString(int(AStartedAt.secsTo(QDateTime::currentDateTimeUtc())))},
    };
    return TFakeAnswer::Json(QJsonDocument(body).toJson(QJsonDocument::Compact));
}

} // namespace

void AddDemoAnswers(TFakeServer& AServer)
{
    const QStringList appInfo = TResourceUtils::SaveResourceToStrings(QStringLiteral("APPINFO"));
    const QDateTime startedAt = QDateTime::currentDateTimeUtc();
    AServer.Answer(
        QStringLiteral("GET"), QStringLiteral("/healthcheck"),
        [appInfo, startedAt](const TFakeRequest&) { return Healthcheck(appInfo, startedAt); });
}

/*
 * Fills the compiled-in settings: resource names and caption for the dialogs, default user agent,
 * protocol and skin, and texts and names built from runtime values.
 */
#include "Frontend.Consts.h"

#include "framework/Nx.AppUtils.h"
#include "framework/Nx.Format.h"
#include "framework/Nx.RestClient.h"
#include "ui/dialogs/Nx.Dialogs.h"
#include "ui/platform/Platform.Application.h"
#include "ui/skin/Nx.Skin.h"

TDialogsConfig TFrontendConsts::ConfigDialogs()
{
    TDialogsConfig config;
    // Read at call time, so a configuration built before the application object exists gets an
    // empty title; message boxes then fall back to the application's title when each is built.
    config.DefaultTitle = TApplication::Instance() ? TApplication::Instance()->Title() : QString();
    config.ErrorIcon16ResourceName = QStringLiteral("IM_DLG_ERROR_16");
    config.ErrorIcon32ResourceName = QStringLiteral("IM_DLG_ERROR_32");
    config.WarnIcon16ResourceName = QStringLiteral("IM_DLG_WARN_16");
    config.WarnIcon32ResourceName = QStringLiteral("IM_DLG_WARN_32");
    config.InfoIcon16ResourceName = QStringLiteral("IM_DLG_INFO_16");
    config.InfoIcon32ResourceName = QStringLiteral("IM_DLG_INFO_32");
    config.QuestionIcon16ResourceName = QStringLiteral("IM_DLG_QUESTION_16");
    config.QuestionIcon32ResourceName = QStringLiteral("IM_DLG_QUESTION_32");
    config.SuccessIcon16ResourceName = QStringLiteral("IM_DLG_SUCCESS_16");
    config.SuccessIcon32ResourceName = QStringLiteral("IM_DLG_SUCCESS_32");
    config.ProgressIcon32ResourceName = QStringLiteral("IM_DLG_PROGRESS_32");
    config.WaitBackgroundResourceName = QStringLiteral("IM_DLG_WAIT_32");
    return config;
}

QString TFrontendConsts::DefaultUserAgent()
{
    // The user agent is the program's name alone, with no version added.
    return TAppUtils::AppName;
}

THttpProtocolEnum TFrontendConsts::DefaultReleaseRestProtocol()
{
    return THttpProtocolEnum::Https;
}

TSkinNameEnum TFrontendConsts::DefaultSkin()
{
    return TSkinNameEnum::White;
}

QString TFrontendConsts::GetConnectionInfo()
{
    // Reads the REST client's current configuration on each call, so the text follows whatever
    // sub-domain was set last.
    return Format("Conectado em: %s", TRestClient::GetRestClientConfig()->GetSubDomain());
}

QString TFrontendConsts::GetVersionInfo()
{
    // Reads the compiled-in version number each time; the label has no other source.
    return Format("Versão: %s", TAppUtils::VersionNo);
}

QString TFrontendConsts::CircleImageMaskResName(TSkinNameEnum ASkin, int ASize)
{
    // The size is appended as decimal digits without checking; a name with no such resource fails
    // only when the picture is loaded.
    return (ASkin == TSkinNameEnum::Dark ? QStringLiteral("IM_CIRCLE_MASK_DARK_")
                                         : QStringLiteral("IM_CIRCLE_MASK_WHITE_")) +
           QString::number(ASize);
}

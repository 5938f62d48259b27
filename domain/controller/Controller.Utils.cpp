#include "Controller.Utils.h"

#include <QUrl>

QString TControllerUtils::Segment(int AId)
{
    return QString::number(AId);
}

QString TControllerUtils::Segment(const QString& AText)
{
    // Besides letters, digits and "-._~", a segment may hold the sub-delimiters,
    // ":" and "@" as they are.
    return QString::fromLatin1(QUrl::toPercentEncoding(AText, QByteArrayLiteral("!$&'()*+,;=:@")));
}

IRequest& TControllerUtils::SetBody(IRequest& ARequest, const TJsonObject& ABody)
{
    return ARequest.AddBody(ABody.SaveToString());
}

/*
 * Each load, save and copy member hands this object to the matching TJsonUtils or TRttiUtils
 * routine, with this as the target. TryLoadFromString alone adds logic: it runs LoadFromString and
 * turns any exception into false.
 */
#include "Nx.JsonObject.h"

#include "Nx.RttiUtils.h"

void TJsonObject::LoadFromString(const QString& AString)
{
    TJsonUtils::LoadObjectFromString(this, AString);
}

QString TJsonObject::SaveToString() const
{
    return TJsonUtils::SaveObjectToString(this);
}

void TJsonObject::LoadFromStream(const QByteArray& AStream)
{
    TJsonUtils::LoadObjectFromStream(this, AStream);
}

QByteArray TJsonObject::SaveToStream() const
{
    return TJsonUtils::SaveObjectToStream(this);
}

void TJsonObject::LoadFromFile(const QString& AFileName)
{
    TJsonUtils::LoadObjectFromFile(this, AFileName);
}

void TJsonObject::SaveToFile(const QString& AFileName) const
{
    TJsonUtils::SaveObjectToFile(this, AFileName);
}

bool TJsonObject::TryLoadFromString(const QString& AString) noexcept
{
    try {
        LoadFromString(AString);
        return true;
    } catch (...) {
        return false;
    }
}

void TJsonObject::CopyPropsFrom(const QObject* ASource, const QStringList& AIgnoredPropNames)
{
    TRttiUtils::CopyProperties(ASource, this, AIgnoredPropNames);
}

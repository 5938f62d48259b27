#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

// Fills a format text written in the printf style the system's messages use
// ("%s", "%d", "%.4d", "%x", "%.2f", "%p", "%%"), so every message stays as
// written. Arguments are taken in order; a missing argument leaves its
// specifier empty. Numbers use "." as decimal separator.
QString FormatList(const QString& AFormat, const QVariantList& AArgs);

template <typename... TArgs> QString Format(const QString& AFormat, const TArgs&... AArgs)
{
    return FormatList(AFormat, QVariantList{QVariant::fromValue(AArgs)...});
}

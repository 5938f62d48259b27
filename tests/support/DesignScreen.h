#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

// The terminal's smallest screen, on which tests and screenshots open their
// windows: what fits there fits every terminal.
constexpr int DesignScreenWidth = 1366;
constexpr int DesignScreenHeight = 768;

// On Qt's offscreen platform (chosen when no other is), one screen of the
// design size, through a settings file written into AFolder. Call before the
// application object exists.
inline void UseDesignScreen(const QString& AFolder)
{
    const QByteArray platform = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
                                    ? QByteArray("offscreen")
                                    : qgetenv("QT_QPA_PLATFORM");
    qputenv("QT_QPA_PLATFORM", platform);
    if (platform != "offscreen")
        return;
    const QString fileName = QDir(AFolder).filePath(QStringLiteral("offscreen-screen.json"));
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QStringLiteral(R"({"screens":[{"name":"terminal","x":0,"y":0,)"
                              R"("width":%1,"height":%2,"logicalDpi":96}]})")
                   .arg(DesignScreenWidth)
                   .arg(DesignScreenHeight)
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(fileName));
}

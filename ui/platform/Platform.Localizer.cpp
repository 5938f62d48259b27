/*
 * Serves Qt's own widget texts from a table read at run time. LoadFromStream parses the INI text
 * into FTexts, keyed by locale code and then by identifier. translate builds "context::source" and
 * looks it up under FLocale, and an empty result leaves Qt's text in place. SetActive installs or
 * removes the translator, and a new load or a changed locale reinstalls it so widgets refresh.
 */
#include "Platform.Localizer.h"

#include <QCoreApplication>
#include <QStringList>
#include <optional>

TLocalizer::TLocalizer(QObject* AParent) : QTranslator(AParent) {}

TLocalizer::~TLocalizer()
{
    // Removed only while installed and while an application still exists.
    if (FActive && QCoreApplication::instance())
        QCoreApplication::removeTranslator(this);
}

void TLocalizer::LoadFromStream(const QByteArray& AStream)
{
    FTexts.clear();
    std::optional<int> section;
    const QString text = QString::fromLatin1(AStream);
    for (QString line : text.split(u'\n')) {
        line = line.trimmed(); // drops the CR of CR LF too
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            bool ok = false;
            // A header whose code is not a number leaves no section, so its lines are skipped
            // until the next valid header.
            const int code = line.mid(1, line.size() - 2).trimmed().toInt(&ok);
            section = ok ? std::optional<int>(code) : std::nullopt;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Lines that come before any valid section, or whose "=" is missing or first, have no
        // identifier and are skipped.
        if (!section || equals <= 0)
            continue;
        const QString value = line.mid(equals + 1).trimmed();
        if (value.size() < 2 || !value.startsWith(u'"') || !value.endsWith(u'"'))
            continue;
        // Example: under [1046], QLineEdit::&Undo = "&Desfazer" stores "&Desfazer" for 1046 and
        // "QLineEdit::&Undo". The first "=" splits the line, and a repeated identifier keeps its
        // last value.
        FTexts[*section].insert(line.left(equals).trimmed(), value.mid(1, value.size() - 2));
    }
    Reinstall();
}

void TLocalizer::SetLocale(int ALocale)
{
    if (FLocale == ALocale)
        return;
    FLocale = ALocale;
    Reinstall();
}

void TLocalizer::SetActive(bool AValue)
{
    if (FActive == AValue)
        return;
    FActive = AValue;
    if (!QCoreApplication::instance())
        return;
    if (FActive)
        QCoreApplication::installTranslator(this);
    else
        QCoreApplication::removeTranslator(this);
}

QString TLocalizer::Text(const QString& AIdentifier) const
{
    return FTexts.value(FLocale).value(AIdentifier);
}

bool TLocalizer::isEmpty() const
{
    return FTexts.value(FLocale).isEmpty();
}

QString TLocalizer::translate(const char* AContext, const char* ASourceText, const char*, int) const
{
    // A null context or source has no identifier; disambiguation and plural count play no part in
    // the lookup.
    if (!AContext || !ASourceText)
        return QString();
    return Text(QString::fromUtf8(AContext) + QStringLiteral("::") +
                QString::fromUtf8(ASourceText));
}

void TLocalizer::Reinstall()
{
    // Installing again tells every widget that the texts changed (a
    // LanguageChange event), so what is on screen follows at once.
    if (!FActive || !QCoreApplication::instance())
        return;
    QCoreApplication::removeTranslator(this);
    QCoreApplication::installTranslator(this);
}

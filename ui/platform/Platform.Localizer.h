#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTranslator>

// Texts that Qt's own widgets show (the editors' context menu, the scroll
// bars' menu, the standard buttons) in the user's language. They are read
// from a text in INI form: a section per locale code ("[1046]"), then one line
// per text, identifier "=" text in double quotes, in the ANSI code page
// (Latin-1 holds every Portuguese letter). An identifier is Qt's context, "::"
// and Qt's source text ("QLineEdit::&Undo"). While active the localizer is one
// of the application's translators; texts it has no entry for stay as Qt
// wrote them.
class TLocalizer final : public QTranslator
{
    Q_OBJECT

public:
    explicit TLocalizer(QObject* AParent = nullptr);
    ~TLocalizer() override;

    // Replaces every text read before. Lines outside a section, without "=" or
    // without quotes are skipped.
    void LoadFromStream(const QByteArray& AStream);

    int Locale() const { return FLocale; }
    void SetLocale(int ALocale);
    bool Active() const { return FActive; }
    void SetActive(bool AValue);

    // The text for an identifier in the current locale; empty when there is none.
    QString Text(const QString& AIdentifier) const;

    bool isEmpty() const override;
    QString translate(const char* AContext, const char* ASourceText,
                      const char* ADisambiguation = nullptr, int AN = -1) const override;

private:
    void Reinstall();

    QHash<int, QHash<QString, QString>> FTexts; // by locale code, then identifier
    int FLocale = 0;
    bool FActive = false;
};

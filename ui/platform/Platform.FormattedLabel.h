#pragma once

#include <QLabel>
#include <QList>
#include <QString>

// Texts with bold parts: "[B]" starts bold, "[/B]" ends it (any case), a line
// break (CR LF or LF) starts a new line, and everything else is shown as it is,
// never read as markup.
class TFormattedText final
{
public:
    TFormattedText() = delete;

    // One line: its plain text and the stretches of it drawn bold.
    struct TLine
    {
        QString Text;
        struct TBold
        {
            int Start;
            int Length;
        };
        QList<TBold> Bold;
    };

    static QList<TLine> Lines(const QString& AText);
    // The text with its tags removed and its lines joined by "\n" (what a
    // screen reader says, what a search looks in).
    static QString ToPlainText(const QString& AText);
    // Escaped rich text for a QLabel: <b> for bold, <br> between lines.
    static QString ToHtml(const QString& AText);
};

// A label that shows a formatted text; assistive technology reads its plain text.
class TFormattedLabel final : public QLabel
{
    Q_OBJECT

public:
    explicit TFormattedLabel(QWidget* AParent = nullptr);

    const QString& FormattedText() const { return FFormattedText; }
    void SetFormattedText(const QString& AText);

private:
    QString FFormattedText;
};

/*
 * Parses a text with [B] and [/B] tags into lines of plain text with bold ranges. It renders them
 * as plain text or as escaped HTML for a rich-text QLabel. TFormattedLabel shows the HTML and
 * gives the plain text as its accessible name.
 */
#include "Platform.FormattedLabel.h"

namespace {

const QString BoldOn = QStringLiteral("[B]");
const QString BoldOff = QStringLiteral("[/B]");

} // namespace

QList<TFormattedText::TLine> TFormattedText::Lines(const QString& AText)
{
    // Starts with one empty line, so an empty text gives one line with no text.
    QList<TLine> lines(1);
    bool bold = false;
    int boldStart = 0;
    const auto closeBold = [&] {
        TLine& line = lines.last();
        // Only a non-empty stretch is recorded, so "[B][/B]" adds nothing.
        if (bold && line.Text.size() > boldStart)
            line.Bold.append({boldStart, int(line.Text.size()) - boldStart});
    };
    // Example: "a[B]bc[/B]d" gives Text "abcd" with Bold {1, 2}.
    for (qsizetype i = 0; i < AText.size();) {
        if (AText.at(i) == u'[') {
            if (AText.mid(i, BoldOn.size()).compare(BoldOn, Qt::CaseInsensitive) == 0) {
                // A second [B] while bold keeps the first start, so repeated opening tags do not
                // split a range.
                if (!bold) {
                    bold = true;
                    boldStart = int(lines.last().Text.size());
                }
                i += BoldOn.size();
                continue;
            }
            if (AText.mid(i, BoldOff.size()).compare(BoldOff, Qt::CaseInsensitive) == 0) {
                closeBold();
                bold = false;
                i += BoldOff.size();
                continue;
            }
        }
        // A CR directly before LF is skipped so CR LF makes one break; a lone CR stays as a
        // character.
        if (AText.at(i) == u'\r' && i + 1 < AText.size() && AText.at(i + 1) == u'\n')
            ++i;
        if (AText.at(i) == u'\n') {
            // Bold goes on across the break, as a tag pair around two lines means.
            closeBold();
            lines.append(TLine());
            boldStart = 0;
            ++i;
            continue;
        }
        lines.last().Text.append(AText.at(i));
        ++i;
    }
    closeBold();
    return lines;
}

QString TFormattedText::ToPlainText(const QString& AText)
{
    QStringList texts;
    for (const TLine& line : Lines(AText))
        texts << line.Text;
    return texts.join(u'\n');
}

QString TFormattedText::ToHtml(const QString& AText)
{
    QStringList html;
    for (const TLine& line : Lines(AText)) {
        QString text;
        int at = 0;
        for (const TLine::TBold& bold : line.Bold) {
            // Ranges come in order and never overlap, so each plain part runs from the end of the
            // last range to the start of the next.
            text += line.Text.mid(at, bold.Start - at).toHtmlEscaped();
            text += QStringLiteral("<b>") + line.Text.mid(bold.Start, bold.Length).toHtmlEscaped() +
                    QStringLiteral("</b>");
            at = bold.Start + bold.Length;
        }
        text += line.Text.mid(at).toHtmlEscaped();
        html << text;
    }
    return html.join(QStringLiteral("<br>"));
}

TFormattedLabel::TFormattedLabel(QWidget* AParent) : QLabel(AParent)
{
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::NoTextInteraction);
}

void TFormattedLabel::SetFormattedText(const QString& AText)
{
    FFormattedText = AText;
    setText(TFormattedText::ToHtml(AText));
    setAccessibleName(TFormattedText::ToPlainText(AText));
}

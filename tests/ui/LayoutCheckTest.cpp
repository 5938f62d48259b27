/*
 * Checks that LayoutFindings reports one finding of the expected kind for a window built wrong,
 * and none for a sound one. Each case builds its window through a lambda, then the window is
 * resized to 200 by 400, shown, and its pending events are processed before the check. A finding
 * is matched only by the start of its text.
 */
#include "tests/support/LayoutCheck.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The object name "lbNote" is what the squeezed finding names the label by.
QLabel* NewWrappedLabel()
{
    auto* label =
        new QLabel(QStringLiteral("Um texto que quebra em várias linhas quando a janela é "
                                  "estreita, como as notas dos diálogos."));
    label->setObjectName(QStringLiteral("lbNote"));
    label->setWordWrap(true);
    return label;
}

} // namespace

// The check that window tests and the screenshots program rely on finds what
// a person would see cut or piled up, and only that.
TEST(LayoutCheck, FindsWhatIsCutOrPiledUp)
{
    struct TCase
    {
        const char* Name;
        std::function<void(QWidget&)> Build;
        QString Finding; // the start of the one finding expected; empty: none
    };
    const TCase cases[] = {
        {.Name = "a wrapped text with the height it needs",
         .Build =
             [](QWidget& AWindow) { (new QVBoxLayout(&AWindow))->addWidget(NewWrappedLabel()); },
         .Finding = QString()},
        {.Name = "a wrapped text given one line only",
         .Build =
             [](QWidget& AWindow) {
                 QLabel* label = NewWrappedLabel();
                 label->setParent(&AWindow);
                 // One line high at 200 wide is less than this text needs once wrapped.
                 label->setGeometry(0, 0, 200, label->fontMetrics().height());
                 (new QVBoxLayout(&AWindow))->addWidget(label);
                 // With the layout disabled, it no longer gives the label back the height it
                 // needs, so the hand-set geometry stays.
                 AWindow.layout()->setEnabled(false);
             },
         .Finding = QStringLiteral("squeezed: QLabel 'lbNote'")},
        {.Name = "two buttons in one cell of a grid",
         .Build =
             [](QWidget& AWindow) {
                 auto* grid = new QGridLayout(&AWindow);
                 grid->addWidget(new QPushButton(QStringLiteral("Testar")), 0, 0);
                 // Both buttons go into cell 0,0, so the layout piles them up; the finding names
                 // the first one by its text.
                 grid->addWidget(new QPushButton(QStringLiteral("Resetar")), 0, 0);
             },
         .Finding = QStringLiteral("overlap: QPushButton \"Testar\"")},
        {.Name = "a button set by hand over a laid-out text",
         .Build =
             [](QWidget& AWindow) {
                 (new QVBoxLayout(&AWindow))->addWidget(NewWrappedLabel());
                 // Parented to the window but kept out of its layout; a hand-placed widget over a
                 // laid-out one is expected to give no finding.
                 auto* button = new QPushButton(QStringLiteral("Fechar"), &AWindow);
                 button->setGeometry(0, 0, button->sizeHint().width(), button->sizeHint().height());
             },
         .Finding = QString()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QWidget window;
        c.Build(window);
        window.resize(200, 400);
        window.show();
        // Lets the show and the layout take effect, so the check sees the final geometry.
        QApplication::processEvents();
        const QStringList findings = LayoutFindings(window);
        if (c.Finding.isEmpty()) {
            EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
            continue;
        }
        // ASSERT rather than EXPECT, so first() is read only when exactly one finding exists.
        ASSERT_EQ(findings.size(), 1) << findings.join('\n').toStdString();
        EXPECT_TRUE(findings.first().startsWith(c.Finding)) << findings.first().toStdString();
    }
}

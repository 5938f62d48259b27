/*
 * Checks three things: a live main module switches Qt's own visible strings to its 1046 texts and
 * restores the originals when it is destroyed; the localizer reads quoted values from the section
 * of INI text for its current locale; and focused editors are painted in the skin's selection
 * colours after every skin change. The fixture releases the skin container singleton before and
 * after each MainModule test, so each one starts from the state the main routine starts from.
 */
#include "app/System.MainModule.h"
#include "tests/ui/UiFixture.h"
#include "ui/platform/Platform.EditStyle.h"
#include "ui/platform/Platform.Localizer.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Collects the texts of a fresh line edit's standard context menu, skipping separators and keeping
// only the part before the first tab so shortcut suffixes drop out; the result reflects whatever
// translations are installed when it is called.
QStringList ContextMenuTexts()
{
    QLineEdit edit;
    // createStandardContextMenu gives ownership of the menu to the caller, so the unique_ptr
    // deletes it on return.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text().section(u'\t', 0, 0);
    return texts;
}

// The module is created before the skin container, as the main routine does.
class MainModule : public testing::Test
{
protected:
    void SetUp() override { TSkinContainerSingleton::ReleaseInstance(); }
    void TearDown() override { TSkinContainerSingleton::ReleaseInstance(); }
};

} // namespace

TEST_F(MainModule, QtsOwnTextsArePortugueseWhileTheModuleLives)
{
    // Taken before the module exists, as the baseline that the last check compares against once
    // the module's scope has closed.
    const QStringList english = ContextMenuTexts();
    ASSERT_TRUE(english.contains("&Undo"));
    {
        TSystemMainModule module;
        EXPECT_TRUE(module.Localizer()->Active());
        EXPECT_EQ(module.Localizer()->Locale(), 1046);
        EXPECT_EQ(ContextMenuTexts(), QStringList({"&Desfazer", "&Refazer", "Recor&tar", "&Copiar",
                                                   "Co&lar", "Excluir", "Selecionar tudo"}));
        // A context other than QLineEdit shows that the translation reaches other Qt classes too.
        EXPECT_EQ(QCoreApplication::translate("QScrollBar", "Scroll here"), "Rolar até aqui");
    }
    EXPECT_EQ(ContextMenuTexts(), english);
}

TEST(Localizer, ReadsItsSectionOfTheIniText)
{
    TLocalizer localizer;
    // The 1046 section must win once it is the locale; the unquoted value and the line without an
    // equals sign check how malformed entries are read.
    localizer.LoadFromStream(QByteArray("[1033]\r\nQLineEdit::&Undo=\"Undo it\"\r\n"
                                        "[1046]\r\nQLineEdit::&Undo=\"&Desfazer\"\r\n"
                                        "QLineEdit::Delete=\"Excluir \xe9\"\r\n"
                                        "no equals sign\r\nQLineEdit::Cu&t=unquoted\r\n"));
    localizer.SetLocale(1046);
    EXPECT_EQ(localizer.Text("QLineEdit::&Undo"), "&Desfazer");
    EXPECT_EQ(localizer.Text("QLineEdit::Delete"), "Excluir é"); // the ANSI code page
    // An unquoted value yields an empty text, not the raw value.
    EXPECT_EQ(localizer.Text("QLineEdit::Cu&t"), "");
    // A key missing from the section also gives an empty string, which Qt treats as having no
    // translation.
    EXPECT_EQ(localizer.translate("QLineEdit", "&Copy"), "");
    localizer.SetLocale(1033);
    EXPECT_EQ(localizer.translate("QLineEdit", "&Undo"), "Undo it");
}

TEST_F(MainModule, FocusedEditorsTakeTheSkinsSelectionColoursOnEveryPaletteChange)
{
    TSystemMainModule module;
    const auto expectColours = [&module](const char* ASkin) {
        SCOPED_TRACE(ASkin);
        // The expected colours are read from the skin on each call, so the same lambda checks
        // whichever skin is current.
        const TColor border = TSkinColors::GetSpreadSheetSelectionColor();
        const TColor background = TSkinColors::GetSelectionColor();
        EXPECT_EQ(module.DefaultEditStyleController()->FocusedBorderColor(), border);
        EXPECT_EQ(module.DefaultEditStyleController()->FocusedColor(), background);
        // The inherited step: unfocused selections keep the selection colour.
        EXPECT_EQ(TSkinColors::GetInactiveColor(), background);

        // A focused editor shows a thick border in the one colour on the other.
        QWidget window;
        auto* edit = new QLineEdit(&window);
        edit->setGeometry(10, 10, 200, 40);
        window.resize(220, 60);
        window.show();
        window.activateWindow();
        edit->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ASSERT_TRUE(edit->hasFocus());
        // Pixels 0 and 1 on the middle row must both be the border colour, which proves a border
        // at least two pixels thick, while the centre shows the background.
        const QImage picture = edit->grab().toImage();
        const int middle = picture.height() / 2;
        EXPECT_EQ(QColor(picture.pixel(0, middle)), ToQColor(border));
        EXPECT_EQ(QColor(picture.pixel(1, middle)), ToQColor(border));
        EXPECT_EQ(QColor(picture.pixel(picture.width() / 2, middle)), ToQColor(background));
    };
    TSkinBuilder::Build(TSkinNameEnum::White, TSkinPaletteEnum::Forest);
    expectColours("White");
    // Switching the skin without rebuilding it must still update the controller.
    TSkin::SetCurrentSkin(TSkinNameEnum::Dark);
    expectColours("Dark");
}

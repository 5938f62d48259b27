#include "tests/support/TestSupport.h"
#include "tests/ui/UiFixture.h"
#include "ui/platform/Platform.DataSetModel.h"
#include "ui/platform/Platform.FormattedLabel.h"
#include "ui/platform/Platform.GridKit.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

TEST(FormattedText, TagsMakeBoldAndEverythingElseIsText)
{
    struct TCase
    {
        QString Text;
        QString Html;
        QString Plain;
    } cases[] = {
        {"[B]Torneamento[/B]\r\nTorno CNC 01", "<b>Torneamento</b><br>Torno CNC 01",
         "Torneamento\nTorno CNC 01"},
        {"a [b]<b>&[/b] c", "a <b>&lt;b&gt;&amp;</b> c", "a <b>& c"},
        {"[B]dois\nlinhas[/B]", "<b>dois</b><br><b>linhas</b>", "dois\nlinhas"},
        {"[B]aberto", "<b>aberto</b>", "aberto"},
        {"[x] e [/B] soltos", "[x] e  soltos", "[x] e  soltos"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(TFormattedText::ToHtml(c.Text), c.Html) << c.Text.toStdString();
        EXPECT_EQ(TFormattedText::ToPlainText(c.Text), c.Plain) << c.Text.toStdString();
    }
}

namespace {

class GridKit : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        auto& defs = Cds.FieldDefs();
        defs.Add("Id", ftInteger);
        defs.Add("Title", ftString, 100);
        defs.Add("Selected", ftBoolean).DisplayLabel = "Selecionado";
        Cds.CreateDataSet();
        for (const auto& [id, title] : QList<QPair<int, QString>>{{1, "Manutenção corretiva"},
                                                                  {2, "Falta de material"},
                                                                  {3, "[B]Troca[/B] de ferramenta"},
                                                                  {4, "Falta de energia"}}) {
            Cds.Append();
            Cds.FieldByName("Id").SetAsInteger(id);
            Cds.FieldByName("Title").SetAsString(title);
            Cds.Post();
        }
        Cds.First();
    }

    int CurrentId() const { return Cds.FieldByName("Id").AsInteger(); }

    TClientDataSet Cds;
};

} // namespace

// The search ignores case, accents and bold tags; the current row stays while
// it shows, else the first row shown becomes current, in the view and the data set.
TEST_F(GridKit, SearchFiltersAndKeepsTheCursorOnAShownRow)
{
    auto* view = new TGridTableView;
    TDataSetGrid grid(Cds, view);
    view->SetColumns({{.FieldName = "Title", .Stretch = true}});
    ASSERT_TRUE(Cds.Locate("Id", 4));

    struct TCase
    {
        const char* Search;
        int Shown;
        int CurrentId;
    } cases[] = {
        {"FALTA", 2, 4},      // still shown: stays
        {"manutencao", 1, 1}, // hidden: the first row shown
        {"troca de", 1, 3},   // the tags are not text
        {"nada disso", 0, 3}, // nothing shown: the data set stays, the view has no row
        {"", 4, 3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Search);
        grid.FindBox()->setText(c.Search);
        EXPECT_EQ(grid.FilterModel()->rowCount(), c.Shown);
        EXPECT_EQ(CurrentId(), c.CurrentId);
        EXPECT_EQ(grid.HasCurrentRecord(), c.Shown > 0);
        if (c.Shown > 0) {
            EXPECT_EQ(grid.FilterModel()->mapToSource(view->currentIndex()).row(),
                      Cds.CurrentRow());
        }
    }
    // The fields not shown are no columns: a screen reader does not meet them.
    ASSERT_EQ(view->model()->columnCount(), 1);
    EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal), "Title");
    EXPECT_EQ(grid.FilterModel()->FieldColumn("Id"), -1);
}

// The navigator moves through the rows shown and tells where it stands.
TEST_F(GridKit, NavigatorMovesThroughTheRowsShown)
{
    TDataSetGrid grid(Cds, new TGridTableView);
    TGridNavigator& navigator = *grid.Navigator();
    EXPECT_EQ(navigator.InfoText(), "1 de 4");
    EXPECT_FALSE(navigator.FirstButton()->isEnabled());
    EXPECT_FALSE(navigator.PriorButton()->isEnabled());

    navigator.LastButton()->click();
    EXPECT_EQ(CurrentId(), 4);
    EXPECT_EQ(navigator.InfoText(), "4 de 4");
    EXPECT_FALSE(navigator.NextButton()->isEnabled());
    navigator.PriorButton()->click();
    EXPECT_EQ(CurrentId(), 3);

    grid.FindBox()->setText("falta");
    EXPECT_EQ(navigator.InfoText(), "1 de 2");
    navigator.NextButton()->click();
    EXPECT_EQ(CurrentId(), 4);
    navigator.FirstButton()->click();
    EXPECT_EQ(CurrentId(), 2);
    EXPECT_EQ(navigator.InfoText(), "1 de 2");

    // Moving the data set moves the view.
    Cds.Last();
    EXPECT_EQ(navigator.InfoText(), "2 de 2");
    EXPECT_FALSE(navigator.RefreshButton()->isVisible());
}

// What the keys do after a tap: Home and End go to the first and the last
// row of a table, and a navigator button reached by Tab shows that it has the
// focus, so Space never presses a button nobody sees chosen.
TEST_F(GridKit, KeysMoveThroughRowsAndShowTheFocusedButton)
{
    QWidget window;
    auto* table = new TGridTableView;
    TDataSetGrid grid(Cds, table, &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    table->setFocus();
    QTest::keyClick(table, Qt::Key_End);
    EXPECT_EQ(CurrentId(), 4);
    QTest::keyClick(table, Qt::Key_Home);
    EXPECT_EQ(CurrentId(), 1);

    QToolButton* next = grid.Navigator()->NextButton();
    const QImage unfocused = next->grab().toImage();
    next->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(next->hasFocus());
    EXPECT_NE(next->grab().toImage(), unfocused);
}

// Cards are items with their plain text; Return and a double-click both
// activate the card once, and Return goes no further.
TEST_F(GridKit, CardsActivateOnReturnAndDoubleClick)
{
    QWidget window;
    auto* cards = new TGridCardView;
    auto& grid = *new TDataSetGrid(Cds, cards, &window);
    cards->SetCardFields({.Text = "Title", .Picture = QString(), .Check = "Selected"});
    grid.resize(600, 500);
    window.resize(600, 500);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy activated(&grid, &TDataSetGrid::RecordActivated);

    // One item per card: the text is the model's only column.
    EXPECT_EQ(cards->model()->columnCount(), 1);
    ASSERT_TRUE(Cds.Locate("Id", 3));
    const QModelIndex card = cards->currentIndex();
    EXPECT_EQ(card.data(Qt::AccessibleTextRole), "Troca de ferramenta");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(cards, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(activated.size(), 1);

    const QModelIndex first = cards->model()->index(0, card.column());
    DoubleClickItem(*cards, first);
    EXPECT_EQ(activated.size(), 2);
    EXPECT_EQ(CurrentId(), 1);

    Cds.Edit();
    Cds.FieldByName("Selected").SetAsBoolean(true);
    Cds.Post();
    EXPECT_EQ(cards->currentIndex().data(Qt::AccessibleTextRole),
              "Manutenção corretiva\nSelecionado");
}

// Counts the events of the given types that reach the given objects.
class TEventCounter final : public QObject
{
public:
    TEventCounter(const QList<QObject*>& AObjects, const QList<QEvent::Type>& ATypes)
        : FTypes(ATypes)
    {
        for (QObject* object : AObjects)
            object->installEventFilter(this);
    }
    int Count() const { return FCount; }

protected:
    bool eventFilter(QObject*, QEvent* AEvent) override
    {
        FCount += FTypes.contains(AEvent->type()) ? 1 : 0;
        return false;
    }

private:
    QList<QEvent::Type> FTypes;
    int FCount = 0;
};

// Where the scroll bar's width decides how many columns fit, the cards take
// one arrangement and keep it: no bar when every card fits without one, else
// the bar and the columns that fit beside it. Nothing is laid out again at
// rest, the last card can be scrolled to, and a card tapped where it is cut
// off comes fully into view.
TEST_F(GridKit, CardsKeepOneArrangementWhereTheScrollBarDecidesTheColumns)
{
    for (int id = 5; id <= 9; ++id) {
        Cds.Append();
        Cds.FieldByName("Id").SetAsInteger(id);
        Cds.FieldByName("Title").SetAsString(QStringLiteral("Recurso %1").arg(id));
        Cds.Post();
    }
    struct TCase
    {
        int Cards;
        int Columns;
        bool Bar;
    } cases[] = {
        {9, 3, true},  // three rows of four do not fit: the bar, and three beside it
        {7, 4, false}, // two rows of four fit: no bar
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Cards);
        while (Cds.RecordCount() > c.Cards) {
            Cds.Last();
            Cds.Delete();
        }
        Cds.First();
        QWidget window;
        auto* cards = new TGridCardView;
        auto* grid = new TDataSetGrid(Cds, cards, &window);
        cards->SetCardFields({.Text = "Title", .Picture = QString(), .Check = QString()});

        // Four columns fit the width without the bar, three beside it; two
        // rows and a half fit the height.
        const int bar = cards->verticalScrollBar()->sizeHint().width();
        const int gap = cards->gridSize().width() - cards->CardSize().width();
        const int column = TGridCardView::DefaultCardWidth + gap;
        const int row = cards->gridSize().height();
        const int frame = 2 * cards->frameWidth();
        cards->setFixedSize(4 * column + gap + bar / 2 + frame, 2 * row + row / 2 + frame);
        grid->adjustSize();
        window.adjustSize();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

        const auto arrangement = [cards] {
            QList<QRect> rects;
            for (int i = 0; i < cards->model()->rowCount(); ++i)
                rects << cards->visualRect(cards->model()->index(i, cards->modelColumn()));
            return rects;
        };
        const QList<QRect> shown = arrangement();
        int columns = 0;
        for (const QRect& rect : shown)
            columns += rect.top() == shown.first().top() ? 1 : 0;
        EXPECT_EQ(columns, c.Columns);
        EXPECT_EQ(cards->verticalScrollBar()->isVisible(), c.Bar);

        // At rest nothing moves: no timer re-lays the cards, the bar stays.
        const TEventCounter relayouts({cards, cards->viewport()}, {QEvent::Timer, QEvent::Resize});
        EXPECT_FALSE(WaitFor([&relayouts] { return relayouts.Count() > 0; }, 600));
        EXPECT_EQ(arrangement(), shown);

        const QModelIndex last = cards->model()->index(c.Cards - 1, cards->modelColumn());
        QScrollBar* scroll = cards->verticalScrollBar();
        scroll->setValue(scroll->maximum());
        EXPECT_TRUE(cards->viewport()->rect().contains(cards->visualRect(last)));
        scroll->setValue(0);
        const QRect cut = cards->visualRect(last) & cards->viewport()->rect();
        ASSERT_FALSE(cut.isEmpty());
        QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, cut.center());
        EXPECT_EQ(CurrentId(), c.Cards);
        EXPECT_TRUE(WaitFor([cards, &last] {
            return cards->viewport()->rect().contains(cards->visualRect(last));
        }));
    }
}

// A column without a width fits its caption and texts, capped by its maximum;
// a Boolean field is a tick box alone that a click does not change.
TEST_F(GridKit, TableFitsColumnsAndShowsBooleansAsTickBoxes)
{
    auto* view = new TGridTableView;
    TDataSetGrid grid(Cds, view);
    view->SetColumns(
        {{.FieldName = "Id", .MaxWidth = 35}, {.FieldName = "Title"}, {.FieldName = "Selected"}});
    const int id = grid.FilterModel()->FieldColumn("Id");
    const int title = grid.FilterModel()->FieldColumn("Title");
    const int selected = grid.FilterModel()->FieldColumn("Selected");
    EXPECT_EQ(view->columnWidth(id), 35);
    EXPECT_GT(view->columnWidth(title),
              view->fontMetrics().horizontalAdvance("Manutenção corretiva"));
    EXPECT_EQ(view->itemDelegateForColumn(title), nullptr);
    ASSERT_NE(view->itemDelegateForColumn(selected), nullptr);

    grid.resize(600, 400);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    const QModelIndex tick = view->model()->index(0, selected);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(tick).center());
    EXPECT_EQ(tick.data(Qt::CheckStateRole), Qt::Unchecked);
    EXPECT_TRUE(Cds.FieldByName("Selected").IsNull());
}

// A grid over a model that others show too leaves that model to its owner.
TEST_F(GridKit, GridOverASharedModelLeavesItToItsOwner)
{
    TDataSetModel model(Cds);
    {
        TDataSetGrid grid(model, new TGridTableView);
        EXPECT_EQ(grid.Model(), &model);
        grid.Navigator()->LastButton()->click();
        EXPECT_EQ(CurrentId(), 4);
        EXPECT_EQ(model.CurrentRow(), 3);
    }
    Cds.First();
    EXPECT_EQ(model.CurrentRow(), 0);
}

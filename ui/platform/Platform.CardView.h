#pragma once

// Rows of a grid as cards: a picture, a formatted text and a tick box per
// card, in as many columns as fit. Used through TDataSetGrid (Platform.GridKit.h)
// or on its own over a TGridFilterModel.

#include <QColor>
#include <QListView>
#include <functional>
#include <optional>

// What a card shows: a formatted text (bold tags, line breaks), a picture
// above it and, when a check field is named, a tick box captioned with that
// field's label below it.
struct TGridCardFields
{
    QString Text;
    QString Picture;
    QString Check;
};

// Rows as cards in as many columns as fit; the current card has a thick
// accent border. The view shows its scroll bar when the cards need it and
// takes the columns that fit beside it, so one size and number of cards
// always give one arrangement. A card's background can come from its row (as
// a status colour or the mark of a chosen card). Each card is one item whose
// accessible text is its plain text. Return and double-click activate the
// current card.
class TGridCardView final : public QListView
{
    Q_OBJECT

public:
    // The background of the card of a data-set row; none for the content colour.
    using TContentStyleProc = std::function<std::optional<QColor>(int ARecordRow)>;

    static constexpr int DefaultPictureSize = 116;
    static constexpr int DefaultTextHeight = 56;
    static constexpr int DefaultCardWidth = 168;

    explicit TGridCardView(QWidget* AParent = nullptr);

    // Fields are looked up in the model (a TGridFilterModel).
    void SetCardFields(const TGridCardFields& AFields);
    void SetOnGetContentStyle(TContentStyleProc AProc);
    void SetPictureSize(int ASize);
    void SetTextHeight(int AHeight);
    // Cards are at least this wide; the width left over is shared among them.
    void SetMinimumCardWidth(int AWidth);

    const TGridCardFields& CardFields() const { return FFields; }
    // The data-set columns of the parts of a card (-1 for a part it has not),
    // for the painter and for tests; the model shows only the text's.
    struct TCardColumns
    {
        int Text = -1;
        int Picture = -1;
        int Check = -1;
    };
    const TCardColumns& CardColumns() const { return FColumns; }
    QSize CardSize() const;
    int PictureSize() const { return FPictureSize; }
    int TextHeight() const { return FTextHeight; }
    std::optional<QColor> ContentStyle(int ARecordRow) const;
    QString CheckCaption() const;

    void setModel(QAbstractItemModel* AModel) override;
    void doItemsLayout() override;

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    void ResolveColumns();
    QSize SizeWithoutBar() const;
    void UpdateGrid();

    TGridCardFields FFields;
    TCardColumns FColumns;
    TContentStyleProc FOnGetContentStyle;
    int FPictureSize = DefaultPictureSize;
    int FTextHeight = DefaultTextHeight;
    int FMinimumCardWidth = DefaultCardWidth;
    int FCardWidth = DefaultCardWidth;
    // The viewport size without the bar, and the bar's width, that the
    // columns were last decided for.
    QSize FDecidedFor;
    int FDecidedBarWidth = 0;
};

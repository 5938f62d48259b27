#include "Platform.MessageBox.h"

#include "Platform.Areas.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

constexpr int ContentMinimumWidth = 400;
constexpr int DetailsVisibleLines = 7;
constexpr int ButtonMinimumWidth = 88;
// What a window system's title bar and borders take, until the shown box
// tells its own.
constexpr int WindowFrameAllowance = 40;
// However small the screen, this much of the text stays in view.
constexpr int TextMinimumLines = 3;
constexpr int ScrollBarGap = 8;

} // namespace

// Heading, content and footer note: plain text that wraps and takes its size
// as a word-wrapped label does, except that a run too long for a line (a path,
// a code) breaks anywhere rather than widening the box past its screen. Its
// text stays the message as given, for selection, copying and screen readers;
// its accessible name only says which text it is, so that a screen reader
// reads the message once, as the text's value.
class TMessageText final : public QTextEdit
{
public:
    TMessageText(const QString& AName, const QString& AAccessibleName)
    {
        setObjectName(AName);
        setAccessibleName(AAccessibleName);
        setReadOnly(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        document()->setDocumentMargin(0);
        // The colour of the area the text stands on shows through.
        viewport()->setAutoFillBackground(false);
        setFocusPolicy(Qt::ClickFocus);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        FMeasure.setDocumentMargin(0);
        FMeasure.setDefaultTextOption(document()->defaultTextOption());
        FMeasure.setDefaultFont(document()->defaultFont());
    }

    void SetText(const QString& AText)
    {
        FText = AText;
        setPlainText(AText);
        FMeasure.setPlainText(AText);
        updateGeometry();
    }
    // As given: the document's own copy turns line ends and no-break spaces
    // into plain ones.
    const QString& Text() const { return FText; }

    QSize sizeHint() const override { return SizeForWidth(-1); }
    // One line high and as wide as the widest word; a run wider than the
    // text's preferred width breaks anywhere and asks for no more.
    QSize minimumSizeHint() const override
    {
        const QSize hint = sizeHint();
        return QSize(std::min(SizeForWidth(0).width(), hint.width()),
                     std::min(SizeForWidth(QWIDGETSIZE_MAX).height(), hint.height()))
            .expandedTo(minimumSize());
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int AWidth) const override { return SizeForWidth(AWidth).height(); }

protected:
    void changeEvent(QEvent* AEvent) override
    {
        QTextEdit::changeEvent(AEvent);
        if (AEvent->type() == QEvent::FontChange) {
            FMeasure.setDefaultFont(document()->defaultFont());
            updateGeometry();
        }
    }

private:
    // Without a width, the shape a label would choose: about 5 by 3, no wider
    // than 80 characters, or the minimum width when one is set.
    QSize SizeForWidth(int AWidth) const
    {
        if (minimumWidth() > 0)
            AWidth = std::max(AWidth, minimumWidth());
        if (AWidth >= 0)
            FMeasure.setTextWidth(AWidth);
        else
            FMeasure.adjustSize();
        const QSizeF size = FMeasure.size();
        return QSize(int(std::ceil(size.width())), int(std::ceil(size.height())))
            .expandedTo(minimumSize());
    }

    QString FText;
    // A copy laid out at the widths the layouts ask about, so that the shown
    // document keeps the width it is painted at.
    mutable QTextDocument FMeasure;
};

// Heading and content, as tall as they need up to the height the box allows
// them, scrolling beyond it.
class TMessageTextArea final : public QScrollArea
{
public:
    explicit TMessageTextArea(QWidget* AText)
    {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidgetResizable(true);
        setWidget(AText);
        // The box's content colour shows through.
        AText->setAutoFillBackground(false);
        viewport()->setAutoFillBackground(false);
        // A finger drags the text; a mouse still selects it.
        QScroller::grabGesture(viewport(), QScroller::TouchGesture);
        setFocusPolicy(Qt::NoFocus);
    }

    // Limited, the text scrolls, with some room between it and its scroll bar.
    void SetMaximumTextHeight(int AHeight)
    {
        FMaximumTextHeight = AHeight;
        setViewportMargins(0, 0, AHeight < QWIDGETSIZE_MAX ? ScrollBarGap : 0, 0);
        updateGeometry();
    }

    QSize sizeHint() const override
    {
        const int width = widget()->sizeHint().width();
        const int height = TextHeightFor(width);
        if (height <= FMaximumTextHeight)
            return {width, height};
        // The scroll bar takes its room beside the text, not from it.
        return {width + viewportMargins().right() + verticalScrollBar()->sizeHint().width(),
                FMaximumTextHeight};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int AWidth) const override
    {
        return std::min(TextHeightFor(AWidth), FMaximumTextHeight);
    }

private:
    int TextHeightFor(int AWidth) const
    {
        const QWidget* text = widget();
        return text->hasHeightForWidth() ? text->heightForWidth(AWidth) : text->sizeHint().height();
    }

    int FMaximumTextHeight = QWIDGETSIZE_MAX;
};

TMessageBox::TMessageBox(QWidget* AParent)
    : QDialog(AParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("MessageBox"));

    FMainIcon = new QLabel;
    FMainIcon->setObjectName(QStringLiteral("imMainIcon"));
    FMainIcon->setFixedSize(MainIconSize, MainIconSize);
    FMainIcon->setAlignment(Qt::AlignCenter);

    FTitle = new TMessageText(QStringLiteral("lbTitle"), QStringLiteral("Título"));
    QFont titleFont = FTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    FTitle->setFont(titleFont);
    FTitle->hide();

    FContent = new TMessageText(QStringLiteral("lbContent"), QStringLiteral("Mensagem"));
    FContent->setMinimumWidth(ContentMinimumWidth);
    FContent->hide();

    FDetails = new QPlainTextEdit;
    FDetails->setObjectName(QStringLiteral("mmDetails"));
    FDetails->setReadOnly(true);
    FDetails->setTabChangesFocus(true);
    FDetails->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    FDetails->setFixedHeight(FDetails->fontMetrics().lineSpacing() * DetailsVisibleLines +
                             2 * FDetails->frameWidth() +
                             2 * int(FDetails->document()->documentMargin()));
    FDetails->hide();

    FDetailsToggle = new QToolButton;
    FDetailsToggle->setObjectName(QStringLiteral("btDetails"));
    FDetailsToggle->setAutoRaise(true);
    FDetailsToggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FDetailsToggle->setArrowType(Qt::RightArrow);
    FDetailsToggle->hide();
    connect(FDetailsToggle, &QToolButton::clicked, this,
            [this] { SetDetailsExpanded(!FDetailsExpanded); });

    FConfirmation = new QCheckBox;
    FConfirmation->setObjectName(QStringLiteral("cbConfirmation"));
    FConfirmation->hide();

    FFooterIcon = new QLabel;
    FFooterIcon->setObjectName(QStringLiteral("imFooterIcon"));
    FFooterIcon->setFixedSize(FooterIconSize, FooterIconSize);
    FFooterNote = new TMessageText(QStringLiteral("lbFooterNote"), QStringLiteral("Observação"));

    // Content area: icon beside heading and content, which scroll together,
    // and the opened details below them.
    auto* text = new QWidget;
    auto* textLayout = new QVBoxLayout(text);
    textLayout->setContentsMargins(0, 0, 0, 0);
    textLayout->setSpacing(10);
    textLayout->addWidget(FTitle);
    textLayout->addWidget(FContent);
    FTextArea = new TMessageTextArea(text);
    FTextArea->setObjectName(QStringLiteral("scText"));
    // Named for assistive technology: a text that scrolls takes the focus.
    FTextArea->setAccessibleName(QStringLiteral("Mensagem"));
    FTextArea->hide();
    auto* texts = new QVBoxLayout;
    texts->setSpacing(10);
    texts->addWidget(FTextArea);
    texts->addWidget(FDetails);
    auto* contentArea = NewArea(QPalette::Base);
    auto* contentLayout = new QHBoxLayout(contentArea);
    contentLayout->setContentsMargins(20, 20, 24, 20);
    contentLayout->setSpacing(14);
    contentLayout->addWidget(FMainIcon, 0, Qt::AlignTop);
    contentLayout->addLayout(texts, 1);

    // Command area: details toggle on the left, buttons on the right, check box below.
    FButtonsLayout = new QHBoxLayout;
    FButtonsLayout->setSpacing(8);
    auto* commandRow = new QHBoxLayout;
    commandRow->addWidget(FDetailsToggle);
    commandRow->addStretch(1);
    commandRow->addLayout(FButtonsLayout);
    auto* commandArea = NewArea(QPalette::Window);
    auto* commandLayout = new QVBoxLayout(commandArea);
    commandLayout->setContentsMargins(12, 10, 12, 10);
    commandLayout->setSpacing(8);
    commandLayout->addLayout(commandRow);
    commandLayout->addWidget(FConfirmation);

    FFooter = new QWidget;
    auto* footerRow = new QHBoxLayout;
    footerRow->setContentsMargins(12, 8, 12, 10);
    footerRow->setSpacing(8);
    footerRow->addWidget(FFooterIcon, 0, Qt::AlignTop);
    footerRow->addWidget(FFooterNote, 1);
    auto* footerLayout = new QVBoxLayout(FFooter);
    footerLayout->setContentsMargins(0, 0, 0, 0);
    footerLayout->setSpacing(0);
    footerLayout->addWidget(NewSeparator());
    footerLayout->addLayout(footerRow);
    FFooter->hide();

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    // The box takes the size its contents ask for, also when the details open or close.
    root->setSizeConstraint(QLayout::SetFixedSize);
    root->addWidget(contentArea);
    root->addWidget(NewSeparator());
    root->addWidget(commandArea);
    root->addWidget(FFooter);

    SetMainIcon(TStandardIcon::Information);
}

void TMessageBox::SetCaption(const QString& ACaption)
{
    setWindowTitle(ACaption);
}

void TMessageBox::SetMainIcon(const QPixmap& AIcon, const QString& AName)
{
    FMainIcon->setPixmap(AIcon);
    FMainIcon->setAccessibleName(AName);
}

void TMessageBox::SetMainIcon(TStandardIcon AIcon)
{
    SetMainIcon(StandardPixmap(AIcon, MainIconSize), StandardIconName(AIcon));
}

void TMessageBox::SetTitle(const QString& ATitle)
{
    FTitle->SetText(ATitle);
    FTitle->setVisible(!ATitle.isEmpty());
    FTextArea->setVisible(!FTitle->isHidden() || !FContent->isHidden());
}

void TMessageBox::SetContent(const QString& AContent)
{
    FContent->SetText(AContent);
    FContent->setVisible(!AContent.isEmpty());
    FTextArea->setVisible(!FTitle->isHidden() || !FContent->isHidden());
}

void TMessageBox::SetDetails(const QString& ACaption, const QString& AText)
{
    FDetailsToggle->setText(ACaption);
    FDetails->setPlainText(ACaption.isEmpty() ? QString() : AText);
    FDetails->setAccessibleName(ACaption);
    FDetailsToggle->setVisible(!ACaption.isEmpty());
    if (ACaption.isEmpty())
        SetDetailsExpanded(false);
}

void TMessageBox::SetDetailsExpanded(bool AExpanded)
{
    FDetailsExpanded = AExpanded && HasDetails();
    FDetailsToggle->setArrowType(FDetailsExpanded ? Qt::DownArrow : Qt::RightArrow);
    FDetails->setVisible(FDetailsExpanded);
    // The opened details take their room from the text.
    if (isVisible())
        FitToScreen();
}

void TMessageBox::SetConfirmation(const QString& AText)
{
    FConfirmation->setText(AText);
    FConfirmation->setVisible(!AText.isEmpty());
}

void TMessageBox::SetFooter(const QPixmap& AIcon, const QString& AText, const QString& AIconName)
{
    FFooterIcon->setPixmap(AIcon);
    FFooterIcon->setAccessibleName(AIconName);
    FFooterNote->SetText(AText);
    FFooter->setVisible(!AText.isEmpty());
}

void TMessageBox::SetFooter(TStandardIcon AIcon, const QString& AText)
{
    SetFooter(StandardPixmap(AIcon, FooterIconSize), AText, StandardIconName(AIcon));
}

QPushButton* TMessageBox::AddButton(const QString& ACaption, int AModalResult)
{
    auto* button = new QPushButton(ACaption);
    button->setObjectName(QStringLiteral("btButton%1").arg(FButtons.size() + 1));
    button->setMinimumWidth(ButtonMinimumWidth);
    connect(button, &QPushButton::clicked, this, [this, AModalResult] { done(AModalResult); });
    if (FButtons.isEmpty()) {
        button->setDefault(true);
        button->setFocus();
    }
    FButtonsLayout->addWidget(button);
    FButtons << button;
    return button;
}

QString TMessageBox::Caption() const
{
    return windowTitle();
}

QString TMessageBox::Title() const
{
    return FTitle->Text();
}

QString TMessageBox::Content() const
{
    return FContent->Text();
}

QString TMessageBox::DetailsCaption() const
{
    return FDetailsToggle->text();
}

QString TMessageBox::Details() const
{
    return FDetails->toPlainText();
}

bool TMessageBox::HasDetails() const
{
    return !FDetailsToggle->text().isEmpty();
}

bool TMessageBox::DetailsExpanded() const
{
    return FDetailsExpanded;
}

QString TMessageBox::Confirmation() const
{
    return FConfirmation->text();
}

bool TMessageBox::IsConfirmed() const
{
    return FConfirmation->isChecked();
}

QString TMessageBox::FooterNote() const
{
    return FFooterNote->Text();
}

QPixmap TMessageBox::MainIcon() const
{
    return FMainIcon->pixmap();
}

QPixmap TMessageBox::FooterIcon() const
{
    return FFooterIcon->pixmap();
}

QPixmap TMessageBox::StandardPixmap(TStandardIcon AIcon, int ASize)
{
    QStyle::StandardPixmap pixmap = QStyle::SP_MessageBoxInformation;
    if (AIcon == TStandardIcon::Warning)
        pixmap = QStyle::SP_MessageBoxWarning;
    else if (AIcon == TStandardIcon::Error)
        pixmap = QStyle::SP_MessageBoxCritical;
    return QApplication::style()->standardIcon(pixmap).pixmap(ASize, ASize);
}

QString TMessageBox::StandardIconName(TStandardIcon AIcon)
{
    switch (AIcon) {
    case TStandardIcon::Warning:
        return QStringLiteral("Aviso");
    case TStandardIcon::Error:
        return QStringLiteral("Erro");
    default:
        return QStringLiteral("Informação");
    }
}

void TMessageBox::setVisible(bool AVisible)
{
    if (AVisible)
        FitToScreen();
    QDialog::setVisible(AVisible);
}

void TMessageBox::FitToScreen()
{
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    // The skin's fonts and sizes first, or the sizes below would be another's.
    ensurePolished();
    const QRect available = screen->availableGeometry();
    const int frame = std::max(frameGeometry().height() - height(), WindowFrameAllowance);
    const auto heightWithText = [this](int AMaximum) {
        FTextArea->SetMaximumTextHeight(AMaximum);
        // Laid out now, the text's own area first: its size reaches the box
        // through that area's layout, which would otherwise wait for a shown box.
        QWidget* area = FTextArea->parentWidget();
        area->layout()->invalidate();
        area->layout()->activate();
        area->updateGeometry();
        layout()->invalidate();
        layout()->activate();
        return height();
    };
    // The box as its texts would have it; when that goes beyond the screen,
    // the text gets what the rest of the box leaves it.
    const bool scrolls = heightWithText(QWIDGETSIZE_MAX) + frame > available.height();
    if (scrolls) {
        const int room = available.height() - frame;
        const int least = FContent->fontMetrics().lineSpacing() * TextMinimumLines;
        const int text = std::max(room - heightWithText(0), least);
        // Beside a text of no height the icon still stands: what it took
        // from the rest goes back to the text.
        const int slack = room - heightWithText(text);
        if (slack > 0)
            heightWithText(text + slack);
    }
    // Keys reach a text that scrolls; one that fits leaves the focus where
    // it always went.
    FTextArea->setFocusPolicy(scrolls ? Qt::StrongFocus : Qt::NoFocus);
    // Grown by its details, a shown box moves up rather than off the screen.
    const QRect frameRect = frameGeometry();
    if (isVisible() && frameRect.bottom() > available.bottom())
        move(x(), std::max(available.top(), available.bottom() + 1 - frameRect.height()));
}

void TMessageBox::reject() {}

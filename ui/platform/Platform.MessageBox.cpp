#include "Platform.MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int ContentMinimumWidth = 400;
constexpr int DetailsVisibleLines = 7;
constexpr int ButtonMinimumWidth = 88;

// A one-pixel rule between the areas of the box.
QWidget* NewSeparator()
{
    auto* line = new QWidget;
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    line->setBackgroundRole(QPalette::Mid);
    return line;
}

QWidget* NewArea(QPalette::ColorRole ABackground)
{
    auto* area = new QWidget;
    area->setAutoFillBackground(true);
    area->setBackgroundRole(ABackground);
    return area;
}

} // namespace

TMessageBox::TMessageBox(QWidget* AParent)
    : QDialog(AParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("MessageBox"));

    FMainIcon = new QLabel;
    FMainIcon->setObjectName(QStringLiteral("imMainIcon"));
    FMainIcon->setFixedSize(MainIconSize, MainIconSize);
    FMainIcon->setAlignment(Qt::AlignCenter);

    FTitle = NewTextLabel(QStringLiteral("lbTitle"));
    QFont titleFont = FTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    FTitle->setFont(titleFont);
    FTitle->hide();

    FContent = NewTextLabel(QStringLiteral("lbContent"));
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
    FFooterNote = NewTextLabel(QStringLiteral("lbFooterNote"));

    // Content area: icon beside heading, content and the opened details.
    auto* texts = new QVBoxLayout;
    texts->setSpacing(10);
    texts->addWidget(FTitle);
    texts->addWidget(FContent);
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

QLabel* TMessageBox::NewTextLabel(const QString& AName)
{
    auto* label = new QLabel;
    label->setObjectName(AName);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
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
    FTitle->setText(ATitle);
    FTitle->setVisible(!ATitle.isEmpty());
}

void TMessageBox::SetContent(const QString& AContent)
{
    FContent->setText(AContent);
    FContent->setVisible(!AContent.isEmpty());
}

void TMessageBox::SetDetails(const QString& ACaption, const QString& AText)
{
    FDetailsToggle->setText(ACaption);
    FDetails->setPlainText(ACaption.isEmpty() ? QString() : AText);
    FDetailsToggle->setVisible(!ACaption.isEmpty());
    if (ACaption.isEmpty())
        SetDetailsExpanded(false);
}

void TMessageBox::SetDetailsExpanded(bool AExpanded)
{
    FDetailsExpanded = AExpanded && HasDetails();
    FDetailsToggle->setArrowType(FDetailsExpanded ? Qt::DownArrow : Qt::RightArrow);
    FDetails->setVisible(FDetailsExpanded);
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
    FFooterNote->setText(AText);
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
    return FTitle->text();
}

QString TMessageBox::Content() const
{
    return FContent->text();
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
    return FFooterNote->text();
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

void TMessageBox::reject() {}

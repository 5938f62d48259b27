/*
 * Every snackbar forwards its calls to one notice object shared by the process. The notice keeps
 * the picture and the text it was given, builds its strip only when first shown, slides the strip
 * in at the owner, and restarts a single-shot timer that slides it out again. Setters work before
 * and after the strip exists, because MakeStrip copies the stored values into the new widgets.
 */
#include "Nx.Dialogs.Snackbar.h"

#include "ui/platform/Platform.Popup.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>

namespace {

constexpr int StripHeight = 36;
constexpr int PictureWidth = 20;
constexpr int Margin = 8;

// A function-local static, so the pointer exists from the first call on. Being a QPointer, it
// turns null when the application object deletes the notice, and Instance then builds a new one.
QPointer<TDialogsSnackbarNotice>& TheNotice()
{
    static QPointer<TDialogsSnackbarNotice> notice;
    return notice;
}

} // namespace

TDialogsSnackbar::TDialogsSnackbar(const TDialogsConfig& AConfig) : FDialogsConfig(AConfig) {}

IDialogsSnackbar& TDialogsSnackbar::SetKind(TDialogsKindEnum AKind)
{
    // The picture is loaded before the notice is touched, so a LoadPicture that throws leaves the
    // old picture in place.
    TDialogsSnackbarNotice::Instance().SetPicture(
        TDialogsFunctions::LoadPicture(FDialogsConfig.Icon16ResourceName(AKind)),
        TDialogsConsts::KindCaption(AKind));
    return *this;
}

IDialogsSnackbar& TDialogsSnackbar::SetMessage(const QString& AMessage)
{
    TDialogsSnackbarNotice::Instance().SetText(AMessage);
    return *this;
}

void TDialogsSnackbar::Show(QWidget* AOwnerControl)
{
    TDialogsSnackbarNotice::Instance().Show(AOwnerControl);
}

std::shared_ptr<IDialogsSnackbar> TDialogsSnackbarFactory::New(const TDialogsConfig& AConfig)
{
    return std::make_shared<TDialogsSnackbar>(AConfig);
}

TDialogsSnackbarNotice::TDialogsSnackbarNotice(QObject* AParent) : QObject(AParent)
{
    FTimer.setInterval(TDialogsConsts::SnackbarDurationTimeInMs());
    FTimer.setSingleShot(true);
    // A coarse timer may end up to 5% early; the notice stays its full time.
    FTimer.setTimerType(Qt::PreciseTimer);
    connect(&FTimer, &QTimer::timeout, this, &TDialogsSnackbarNotice::Hide);
}

TDialogsSnackbarNotice& TDialogsSnackbarNotice::Instance()
{
    auto& notice = TheNotice();
    // Built on demand, with the application object as its parent and owner.
    if (!notice) {
        if (!QApplication::instance())
            throw Exception("The snackbar needs the application object");
        notice = new TDialogsSnackbarNotice(QApplication::instance());
    }
    return *notice;
}

TDialogsSnackbarNotice* TDialogsSnackbarNotice::Existing()
{
    return TheNotice();
}

void TDialogsSnackbarNotice::SetPicture(const QPixmap& APicture, const QString& AName)
{
    FPicture = APicture;
    FPictureName = AName;
    // FImage is null until the strip exists or after its window deleted it; the stored values
    // reach the widgets in MakeStrip instead.
    if (FImage) {
        FImage->setPixmap(FPicture);
        FImage->setAccessibleName(FPictureName);
    }
}

void TDialogsSnackbarNotice::SetText(const QString& AText)
{
    FText = AText;
    if (FLabel) {
        FLabel->setText(FText);
        // FLabel is a child of FStrip, so a live label means the strip is live too.
        FStrip->setAccessibleName(FText);
    }
}

bool TDialogsSnackbarNotice::IsShown() const
{
    return FStrip && FStrip->IsShown();
}

void TDialogsSnackbarNotice::Show(QWidget* AOwnerControl)
{
    // Hiding first stops the running timer, so a repeated Show starts over; a null owner only
    // hides.
    Hide();
    if (!AOwnerControl)
        return;
    if (!FStrip)
        MakeStrip();
    FStrip->SlideIn(AOwnerControl);
    // Counted afresh from every Show.
    FTimer.start();
}

void TDialogsSnackbarNotice::Hide()
{
    FTimer.stop();
    if (FStrip)
        FStrip->SlideOut();
}

// The picture column is PictureWidth + 2 * Margin = 36 px wide, and the text takes the rest of the
// width with an 8 px right margin.
void TDialogsSnackbarNotice::MakeStrip()
{
    FStrip = new TSlideInStrip(TDialogsConsts::SnackbarAnimationTimeInMs());
    FStrip->setObjectName(QStringLiteral("Snackbar"));
    FStrip->setMinimumHeight(StripHeight);
    FStrip->setAccessibleName(FText);
    auto* layout = new QHBoxLayout(FStrip);
    layout->setContentsMargins(0, 0, Margin, 0);
    layout->setSpacing(0);

    FImage = new QLabel(FStrip);
    FImage->setObjectName(QStringLiteral("imSnackbarIcon"));
    FImage->setFixedWidth(PictureWidth + 2 * Margin);
    FImage->setAlignment(Qt::AlignCenter);
    FImage->setPixmap(FPicture);
    FImage->setAccessibleName(FPictureName);
    layout->addWidget(FImage);

    FLabel = new QLabel(FStrip);
    FLabel->setObjectName(QStringLiteral("lbSnackbarMessage"));
    FLabel->setTextFormat(Qt::PlainText);
    FLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    FLabel->setWordWrap(true);
    FLabel->setText(FText);
    layout->addWidget(FLabel, 1);
}

/*
 * Tests the snackbar notice, a single shared notice that every snackbar object writes into and
 * that slides a strip up from the bottom edge of the widget passed to Show. The fixture shows an
 * 800x600 owner and reads the strip's message label and icon label by object name. Setters act on
 * the shared notice at once, and Show restarts a three-second hide timer. A Show while the strip
 * is in sends it out below the owner and back in once. Because the notice is a process-wide
 * instance, each test ends with Hide so the next test starts from a hidden strip.
 */
#include "tests/support/TestSupport.h"
#include "tests/ui/UiFixture.h"
#include "ui/dialogs/Nx.Dialogs.Snackbar.h"
#include "ui/platform/Platform.Popup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

class DialogsSnackbar : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        Owner.resize(800, 600);
        Owner.show();
    }
    // The notice outlives every fixture, so hiding it here stops a strip or a running timer from
    // one test leaking into the next.
    void TearDown() override
    {
        TDialogsSnackbarNotice::Instance().Hide();
        ScreenFixture::TearDown();
    }

    static TDialogsSnackbarNotice& Notice() { return TDialogsSnackbarNotice::Instance(); }
    // Returns an empty string when the strip has no message label, so a missing label fails the
    // comparison instead of crashing.
    static QString ShownText()
    {
        auto* label = Notice().Strip()->findChild<QLabel*>("lbSnackbarMessage");
        return label ? label->text() : QString();
    }
    static QImage ShownPicture()
    {
        auto* image = Notice().Strip()->findChild<QLabel*>("imSnackbarIcon");
        return image ? image->pixmap().toImage() : QImage();
    }
    // True only once the slide has finished: the strip must be visible and sit exactly at its
    // shown geometry, not somewhere on the way.
    static bool SlidIn()
    {
        TSlideInStrip* strip = Notice().Strip();
        return strip && strip->isVisible() && strip->geometry() == strip->ShownGeometry();
    }

    QWidget Owner;
};

// Where a widget's top stood each time it moved.
class TTops final : public QObject
{
public:
    explicit TTops(QWidget& AWidget) { AWidget.installEventFilter(this); }
    QList<int> Tops;

protected:
    // Records the y of the watched widget on every Move event and returns false, so the move still
    // reaches the widget.
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override
    {
        if (AEvent->type() == QEvent::Move)
            Tops << static_cast<QWidget*>(AWatched)->y();
        return false;
    }
};

} // namespace

TEST_F(DialogsSnackbar, SlidesInAlongTheOwnersBottomEdgeWithTheKindsPictureAndText)
{
    TDialogs::NewSnackbar()
        ->SetMessage("Setup iniciado com sucesso!")
        .SetKind(TDialogsKindEnum::Success)
        .Show(&Owner);

    TSlideInStrip* strip = Notice().Strip();
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->parentWidget(), &Owner);
    EXPECT_TRUE(Notice().IsShown());
    EXPECT_EQ(ShownText(), "Setup iniciado com sucesso!");
    EXPECT_EQ(strip->accessibleName(), "Setup iniciado com sucesso!");
    EXPECT_EQ(ShownPicture(), TDialogsFunctions::LoadPicture("IM_DLG_SUCCESS_16").toImage());
    // It starts below the edge and moves up, without fading.
    EXPECT_GE(strip->y(), Owner.height() - 36);
    ASSERT_TRUE(WaitFor(SlidIn));
    EXPECT_GE(strip->height(), 36);
    EXPECT_GE(strip->width(), 360);
    // Centred on the bottom edge: a strip 360 wide and 36 high on the 800x600 owner sits at x =
    // (800 - 360) / 2 = 220, y = 600 - 36 = 564.
    EXPECT_EQ(strip->geometry(), QRect((800 - strip->width()) / 2, 600 - strip->height(),
                                       strip->width(), strip->height()));
    // The bottom-centre pixel of the owner must hit the strip or one of its children, so the strip
    // lies above the owner's other children.
    EXPECT_TRUE(strip->isAncestorOf(Owner.childAt(400, 599)) || Owner.childAt(400, 599) == strip);

    // It stays at the edge of a resized window.
    Owner.resize(1000, 700);
    // Checked straight after the resize without waiting, so the strip must follow the owner's
    // resize synchronously.
    EXPECT_EQ(strip->geometry(), QRect((1000 - strip->width()) / 2, 700 - strip->height(),
                                       strip->width(), strip->height()));
    // and never gets wider than a narrow one
    Owner.resize(300, 200);
    // At 300 wide the owner is narrower than the strip's usual width of at least 360, so the strip
    // takes the full width at x = 0.
    EXPECT_EQ(strip->geometry(), QRect(0, 200 - strip->height(), 300, strip->height()));
}

TEST_F(DialogsSnackbar, HidesThreeSecondsAfterTheLastShow)
{
    auto snackbar = TDialogs::NewSnackbar();
    snackbar->SetMessage("Produção iniciada com sucesso!").Show(&Owner);
    EXPECT_TRUE(Notice().Timer().isActive());
    EXPECT_EQ(Notice().Timer().interval(), 3000);
    // Waits until at least a second of the 3000 ms has passed, so the restart checked below is
    // visible in the remaining time.
    ASSERT_TRUE(WaitFor([] { return Notice().Timer().remainingTime() <= 2000; }));

    // The second Show closes the notice, opens it again and counts afresh.
    QElapsedTimer sinceSecondShow;
    sinceSecondShow.start();
    snackbar->Show(&Owner);
    EXPECT_TRUE(Notice().IsShown());
    // Above 2900 ms remaining shows the second Show restarted the timer; without the restart about
    // 2000 ms would be left.
    EXPECT_GT(Notice().Timer().remainingTime(), 2900);
    // Releasing the snackbar does not shorten the notice.
    snackbar.reset();
    // IsShown turns false when the timer fires; the strip may still be sliding out, which is why
    // it is waited for separately below.
    ASSERT_TRUE(WaitFor([] { return !Notice().IsShown(); }, 5000));
    // The notice must last the full interval after the second Show, with a 10 ms margin below
    // 3000.
    EXPECT_GE(sinceSecondShow.elapsed(), 2990);
    ASSERT_TRUE(WaitFor([] { return !Notice().Strip()->isVisible(); }));
    EXPECT_FALSE(Notice().Timer().isActive());
}

// A second notice while the first is in: the strip goes out of the window
// all the way and comes in again, so the new notice is seen to replace the
// old one; a third Show on its way out does not turn it back early.
TEST_F(DialogsSnackbar, ASecondShowClosesTheNoticeAndOpensItAgain)
{
    TDialogs::NewSnackbar()->SetMessage("Setup iniciado com sucesso!").Show(&Owner);
    ASSERT_TRUE(WaitFor(SlidIn));
    TSlideInStrip* strip = Notice().Strip();
    // Attached only after the first slide-in, so every recorded top comes from the replacement.
    const TTops moves(*strip);

    TDialogs::NewSnackbar()->SetMessage("Apontamento parado com sucesso!").Show(&Owner);
    EXPECT_TRUE(Notice().IsShown());
    // A third Show right after the second must not add another trip out and in.
    TDialogs::NewSnackbar()->Show(&Owner);
    // A top equal to the owner's height means the strip went fully below the bottom edge.
    ASSERT_TRUE(WaitFor([&moves, this] { return moves.Tops.contains(Owner.height()); }));
    EXPECT_TRUE(Notice().IsShown());
    ASSERT_TRUE(WaitFor(SlidIn));
    // Exactly one full trip out proves the third Show did not restart the slide.
    EXPECT_EQ(std::count(moves.Tops.cbegin(), moves.Tops.cend(), Owner.height()), 1);
    EXPECT_EQ(ShownText(), "Apontamento parado com sucesso!");
    // The same strip object is reused for the replacement rather than rebuilt.
    EXPECT_EQ(Notice().Strip(), strip);

    // Hidden while it goes out to come in again, it stays out.
    TDialogs::NewSnackbar()->Show(&Owner);
    // Hide during the out-slide must cancel the coming slide-in, so the strip ends invisible.
    Notice().Hide();
    ASSERT_TRUE(WaitFor([strip] { return !strip->isVisible(); }));
    EXPECT_FALSE(Notice().IsShown());
}

TEST_F(DialogsSnackbar, AllSnackbarsShareOneNotice)
{
    auto first = TDialogs::NewSnackbar();
    first->SetMessage("Apontamento parado com sucesso!")
        .SetKind(TDialogsKindEnum::Success)
        .Show(&Owner);
    auto second = TDialogs::NewSnackbar();
    // The setter reaches the shown strip at once, before this snackbar has been shown.
    second->SetMessage("Operação finalizada com sucesso!");
    EXPECT_EQ(ShownText(), "Operação finalizada com sucesso!");
    second->SetKind(TDialogsKindEnum::Warning);
    EXPECT_EQ(ShownPicture(), TDialogsFunctions::LoadPicture("IM_DLG_WARN_16").toImage());

    // A Show without setters shows what the last ones left.
    second->Show(&Owner);
    EXPECT_EQ(ShownText(), "Operação finalizada com sucesso!");
    // Two snackbars shown on the same owner still leave a single strip among its children.
    EXPECT_EQ(Owner.findChildren<TSlideInStrip*>().size(), 1);
}

TEST_F(DialogsSnackbar, APictureThatCannotBeReadKeepsThePreviousOne)
{
    auto snackbar = TDialogs::NewSnackbar();
    snackbar->SetKind(TDialogsKindEnum::Success).Show(&Owner);
    TDialogsConfig config = TFrontendConsts::ConfigDialogs();
    // An empty and an unknown picture name both make SetKind throw before anything reaches the
    // shared notice.
    for (const QString name : {"", "IM_NO_SUCH_PICTURE"}) {
        config.SuccessIcon16ResourceName = name;
        EXPECT_ANY_THROW(TDialogsSnackbarFactory::New(config)->SetKind(TDialogsKindEnum::Success));
        // The success picture from the earlier Show must survive each failed SetKind.
        EXPECT_EQ(ShownPicture(), TDialogsFunctions::LoadPicture("IM_DLG_SUCCESS_16").toImage());
    }
}

TEST_F(DialogsSnackbar, MovesToTheNextOwnerAndOutlivesAnOwnerThatWent)
{
    auto other = std::make_unique<QWidget>();
    other->resize(400, 300);
    other->show();
    TDialogs::NewSnackbar()->SetMessage("Motivo de parada iniciado com sucesso!").Show(other.get());
    ASSERT_TRUE(Notice().Strip());
    // Showing on another owner moves the existing strip rather than leaving a copy behind.
    TDialogs::NewSnackbar()->Show(&Owner);
    EXPECT_EQ(Notice().Strip()->parentWidget(), &Owner);
    EXPECT_TRUE(other->findChildren<TSlideInStrip*>().isEmpty());

    // The window that holds the strip goes; the next Show makes it anew.
    Notice().Hide();
    TDialogs::NewSnackbar()->Show(other.get());
    // The strip belongs to the other widget at this point, so destroying that widget destroys the
    // strip with it.
    other.reset();
    // After its parent is gone the notice reports no strip and not shown, rather than keeping a
    // dangling one.
    EXPECT_FALSE(Notice().Strip());
    EXPECT_FALSE(Notice().IsShown());
    TDialogs::NewSnackbar()->Show(&Owner);
    ASSERT_TRUE(Notice().Strip());
    // A strip rebuilt on the next Show still carries the last message text set earlier.
    EXPECT_EQ(ShownText(), "Motivo de parada iniciado com sucesso!");
}

TEST_F(DialogsSnackbar, TakesTheSkinsColours)
{
    for (const TSkinNameEnum skin : {TSkinNameEnum::Dark, TSkinNameEnum::White}) {
        TSkin::SetCurrentSkin(skin);
        TDialogs::NewSnackbar()->SetMessage("Setup iniciado com sucesso!").Show(&Owner);
        ASSERT_TRUE(WaitFor(SlidIn));
        const QImage shot = Notice().Strip()->grab().toImage();
        // A pixel just inside the top-right corner must match the tooltip base colour of the
        // application palette the skin installed.
        EXPECT_EQ(shot.pixelColor(shot.width() - 2, 1),
                  QApplication::palette().color(QPalette::ToolTipBase));
        auto* label = Notice().Strip()->findChild<QLabel*>("lbSnackbarMessage");
        EXPECT_EQ(label->palette().color(label->foregroundRole()),
                  QApplication::palette().color(QPalette::ToolTipText));
        // Gone before the next skin's notice comes in.
        Notice().Hide();
        // Waiting for the strip to disappear keeps the next skin's grab from catching the strip
        // while it slides out.
        ASSERT_TRUE(WaitFor([] { return !Notice().Strip()->isVisible(); }));
    }
}

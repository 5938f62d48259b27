/*
 * Tests the modal progress dialog. ShowModal runs the given work while the window is up, and the
 * work reaches the window only through TMainThread::Synchronize. The tests check that the window
 * stays up at least a second and ignores Escape and close, that an exception from the work reaches
 * the async exception handler while the window is still visible, and that the window is freed
 * afterwards. The fixture builds the async and dialog containers as start-up does and records what
 * the handler receives. LookAtWindow takes a snapshot of the form's widgets from inside the work.
 */
#include "framework/Nx.Async.h"
#include "framework/Nx.ResourceUtils.h"
#include "tests/support/TestSupport.h"
#include "ui/dialogs/Nx.Dialogs.Progress.h"
#include "ui/dialogs/Nx.Dialogs.h"
#include "ui/frontend/Frontend.Consts.h"
#include "ui/platform/Platform.Application.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace {

TDialogsProgressForm* OpenProgressForm()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TDialogsProgressForm*>(widget))
            return form;
    return nullptr;
}

// What the work saw of its window, read on the main thread.
struct TSeen
{
    bool Visible = false;
    QString Caption;
    QString Text;
    bool HasIcon = false;
    // The -1 defaults tell a snapshot taken with no window open apart from real bar values.
    int Value = -1;
    int Maximum = -1;
    Qt::WindowFlags Flags;
};

TSeen LookAtWindow()
{
    TSeen seen;
    // Widgets are read on the main thread; seen must be filled when Synchronize returns, which the
    // return relies on.
    TMainThread::Synchronize([&] {
        const TDialogsProgressForm* form = OpenProgressForm();
        if (!form)
            return;
        seen.Visible = form->isVisible();
        seen.Caption = form->windowTitle();
        // The child widgets are looked up by object name and used without a null check.
        seen.Text = form->findChild<QLabel*>("lbText")->text();
        seen.HasIcon = !form->findChild<QLabel*>("imIcon")->pixmap().isNull();
        const auto* bar = form->findChild<QProgressBar*>("pgProgress");
        seen.Value = bar->value();
        seen.Maximum = bar->maximum();
        seen.Flags = form->windowFlags();
    });
    return seen;
}

// Tasks and dialogs as start-up builds them; the tasks' exception handler
// records what reached it and whether the progress window was still up.
class DialogsProgress : public testing::Test
{
protected:
    void SetUp() override
    {
        // The caption test expects exactly this title; TearDown clears it again.
        TApplication::Instance()->SetTitle(QStringLiteral("Fabora Hour"));
        TAsyncBuilder::Build([this](const Exception& E) {
            Handled << E.Message();
            const TDialogsProgressForm* form = OpenProgressForm();
            // Visibility is read while the handler runs, so the test can tell the error was
            // reported before the window closed.
            WindowUpWhileHandled = form && form->isVisible();
        });
        TDialogsBuilder::Build(TFrontendConsts::ConfigDialogs(), nullptr);
    }
    void TearDown() override
    {
        // Both containers are released so each test starts from a fresh build.
        TAsyncContainerSingleton::ReleaseInstance();
        TDialogsContainerSingleton::ReleaseInstance();
        TApplication::Instance()->SetTitle(QString());
    }

    QStringList Handled;
    bool WindowUpWhileHandled = false;
};

} // namespace

TEST_F(DialogsProgress, QuickWorkStillShowsTheWindowForASecond)
{
    TSeen seen;
    bool stillUpAfterEscapeAndClose = false;
    QElapsedTimer clock;
    // The clock spans the whole ShowModal: the work finishes at once, yet at least 1000 ms must
    // pass.
    clock.start();
    TDialogs::NewProgress()->ShowModal([&](IDialogsProgressForm&) {
        seen = LookAtWindow();
        TMainThread::Synchronize([&] {
            TDialogsProgressForm* form = OpenProgressForm();
            // Escape and close() reach the form on the main thread from inside the work, and the
            // window must stay visible after both.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(form, &escape);
            form->close();
            stillUpAfterEscapeAndClose = form->isVisible();
        });
    });

    EXPECT_GE(clock.elapsed(), 1000);
    EXPECT_TRUE(seen.Visible);
    EXPECT_EQ(seen.Caption, "Fabora Hour");
    EXPECT_EQ(seen.Text, "Operação em andamento, por favor aguarde...");
    EXPECT_TRUE(seen.HasIcon);
    // A maximum of 0 makes QProgressBar show a busy indicator.
    EXPECT_EQ(seen.Maximum, 0) << "marquee";
    EXPECT_FALSE(seen.Flags & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));
    EXPECT_TRUE(stillUpAfterEscapeAndClose);
    EXPECT_EQ(OpenProgressForm(), nullptr) << "the window is freed";
    EXPECT_TRUE(Handled.isEmpty());
}

TEST_F(DialogsProgress, ChangesFromTheWorkerAreShownBeforeTheCallReturns)
{
    TSeen afterText, afterPosition, afterMarquee;
    TDialogs::NewProgress()->ShowModal([&](IDialogsProgressForm& AForm) {
        AForm.SetText("Baixando...");
        afterText = LookAtWindow();
        AForm.SetPosition(50, 200);
        afterPosition = LookAtWindow();
        AForm.SetMarquee();
        afterMarquee = LookAtWindow();
    });

    EXPECT_EQ(afterText.Text, "Baixando...");
    ASSERT_GT(afterPosition.Maximum, 0);
    // Only the ratio is checked, so 50 of 200 must show as a quarter whatever maximum the bar
    // uses.
    EXPECT_DOUBLE_EQ(double(afterPosition.Value) / afterPosition.Maximum, 0.25);
    EXPECT_EQ(afterMarquee.Maximum, 0);
}

TEST_F(DialogsProgress, FailedWorkIsShownOverTheStillOpenWindow)
{
    bool workRan = false;
    TDialogs::NewProgress()->ShowModal([&](IDialogsProgressForm&) {
        workRan = true;
        throw Exception("Falhou.");
    });

    EXPECT_TRUE(workRan);
    EXPECT_EQ(Handled, QStringList{"Falhou."});
    EXPECT_TRUE(WindowUpWhileHandled);
    EXPECT_EQ(OpenProgressForm(), nullptr);
}

TEST_F(DialogsProgress, NothingRunsWithoutPictureOrTasks)
{
    bool workRan = false;
    const auto work = [&](IDialogsProgressForm&) { workRan = true; };

    TDialogsConfig noPicture = TFrontendConsts::ConfigDialogs();
    // With the icon resource name cleared, ShowModal throws EResNotFound and the work never runs.
    noPicture.ProgressIcon32ResourceName.clear();
    EXPECT_THROW(TDialogsProgressFactory::New(noPicture)->ShowModal(work), EResNotFound);

    TAsyncContainerSingleton::ReleaseInstance();
    // Without the async container ShowModal fails with this message, and without the dialogs
    // container even NewProgress throws.
    try {
        TDialogs::NewProgress()->ShowModal(work);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), "Async container not initialized yet!");
    }

    TDialogsContainerSingleton::ReleaseInstance();
    EXPECT_THROW(TDialogs::NewProgress(), Exception);

    EXPECT_FALSE(workRan);
    EXPECT_EQ(OpenProgressForm(), nullptr);
}

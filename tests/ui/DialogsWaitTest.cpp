/*
 * Tests the wait overlay that covers an owner widget with a background cover and a centred panel
 * with an activity indicator. A wait object created for an owner does nothing until Show, which
 * creates the cover and the panel as the owner's children with the texts set so far. Close and
 * dropping the last reference remove both. Repeated Show or Close calls are harmless, and an owner
 * destroyed first takes the overlay with it.
 */
#include "tests/support/TestSupport.h"
#include "tests/ui/UiFixture.h"
#include "ui/dialogs/Nx.Dialogs.Wait.h"
#include "ui/platform/Platform.Wait.h"

#include <QPushButton>
#include <QResizeEvent>
#include <gtest/gtest.h>

namespace {

class DialogsWait : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        Owner.resize(800, 600);
        Owner.show();
    }

    // Both helpers search all of the owner's descendants, so a leftover panel or cover from a
    // repeated Show would show up as an extra entry.
    QList<TWaitPanel*> Panels() const { return Owner.findChildren<TWaitPanel*>(); }
    QList<QWidget*> Covers() const
    {
        return Owner.findChildren<QWidget*>(QStringLiteral("WaitBackground"));
    }

    QWidget Owner;
};

} // namespace

TEST_F(DialogsWait, ShowAndCloseAreIdempotentAndTheLastReferenceCloses)
{
    auto wait = TDialogs::NewWait(&Owner);
    // Close before any Show leaves nothing on the owner and does not prevent a later Show.
    wait->Close(); // before Show: nothing happens
    EXPECT_TRUE(Panels().isEmpty());

    wait->Show().Show();
    EXPECT_EQ(Panels().size(), 1);
    EXPECT_EQ(Covers().size(), 1);
    EXPECT_TRUE(Panels()[0]->Indicator()->IsActive());

    wait->Close();
    wait->Close();
    EXPECT_TRUE(Panels().isEmpty());
    EXPECT_TRUE(Covers().isEmpty());

    // Shown again after a close, and removed with the last reference.
    wait->Show();
    EXPECT_EQ(Panels().size(), 1);
    // Dropping the last reference closes the overlay without an explicit Close.
    wait.reset();
    EXPECT_TRUE(Panels().isEmpty());
    EXPECT_TRUE(Covers().isEmpty());
}

TEST_F(DialogsWait, TextsAreTakenWhenShown)
{
    const struct
    {
        QString Title, Content, ShownTitle, ShownContent;
    } cases[] = {
        {"", "", "Por favor aguarde", "Executando a operação solicitada..."},
        {"Salvando", "Enviando o apontamento...", "Salvando", "Enviando o apontamento..."},
        {"   ", "", "   ", "Executando a operação solicitada..."},
    };
    for (const auto& c : cases) {
        auto wait = TDialogs::NewWait(&Owner);
        wait->SetTitle(c.Title).SetContent(c.Content).Show();
        ASSERT_EQ(Panels().size(), 1);
        EXPECT_EQ(Panels()[0]->Title(), c.ShownTitle);
        EXPECT_EQ(Panels()[0]->Content(), c.ShownContent);
        // Set after Show: stored, not displayed.
        wait->SetTitle("Outro").SetContent("Outro texto");
        EXPECT_EQ(Panels()[0]->Title(), c.ShownTitle);
        EXPECT_EQ(Panels()[0]->Content(), c.ShownContent);
    }
}

TEST_F(DialogsWait, CoversTheOwnerAndStaysCentredWhenItIsResized)
{
    auto wait = TDialogs::NewWait(&Owner);
    wait->Show();
    QWidget* cover = Covers().value(0);
    TWaitPanel* panel = Panels().value(0);
    ASSERT_TRUE(cover && panel);
    EXPECT_GE(panel->width(), 300);
    EXPECT_GE(panel->height(), 86);
    // The cover reaches 5 pixels past each edge: 800x600 gives -5,-5 and 810x610.
    EXPECT_EQ(cover->geometry(), QRect(-5, -5, 810, 610));
    EXPECT_EQ(panel->pos(), QPoint(400 - panel->width() / 2, 300 - panel->height() / 2));
    if (panel->size() == QSize(300, 86)) {
        // At the minimum 300x86 panel the centre gives (400 - 150, 300 - 43) = (250, 257).
        EXPECT_EQ(panel->pos(), QPoint(250, 257));
    }

    Owner.resize(1001, 701);
    EXPECT_EQ(cover->geometry(), QRect(-5, -5, 1011, 711));
    // Integer halves: a 1001x701 owner centres on (500, 350).
    EXPECT_EQ(panel->pos(), QPoint(1001 / 2 - panel->width() / 2, 701 / 2 - panel->height() / 2));
    // The cover lies above the owner's controls, the panel above the cover.
    EXPECT_EQ(Owner.childAt(10, 10), cover);
    // The panel is the owner's last child, so it is drawn above the cover.
    EXPECT_EQ(Owner.children().last(), panel);
}

TEST_F(DialogsWait, AMissingBackgroundPictureShowsNothing)
{
    TDialogsConfig config = TFrontendConsts::ConfigDialogs();
    config.WaitBackgroundResourceName = "IM_NO_SUCH_PICTURE";
    auto wait = TDialogsWaitFactory::New(&Owner, config);
    // Show throws when the background picture is missing and leaves neither cover nor panel
    // behind.
    EXPECT_ANY_THROW(wait->Show());
    EXPECT_TRUE(Panels().isEmpty());
    EXPECT_TRUE(Covers().isEmpty());
}

TEST_F(DialogsWait, AnOwnerDestroyedFirstTakesTheOverlayAlong)
{
    auto owner = std::make_unique<QWidget>();
    auto wait = TDialogs::NewWait(owner.get());
    wait->Show();
    owner.reset();
    // The overlay died with its owner, so Close finds nothing to remove and Show has nothing to
    // cover; neither call may crash.
    wait->Close(); // nothing left to remove, nothing freed twice
    wait->Show();  // no owner any more: nothing to cover
}

/*
 * Tests the profile card, which shows one row of its own client dataset (name, email, user name,
 * avatar) and offers a profile link and a logout button that run the callbacks given at creation.
 * A fixture builds the card inside a fresh frame, fills the dataset by appending and posting a
 * row, and reads back the rendered pixels. The tests cover how the card sizes its owner, how the
 * avatar mask follows the skin, binding to the current row, the callbacks and the lock, and
 * eliding a long email.
 */
#include "framework/Nx.ClientDataSet.h"
#include "framework/Nx.ResourceUtils.h"
#include "tests/ui/UiFixture.h"
#include "ui/base/Base.ProfileFrame.h"
#include "ui/platform/Platform.DataControls.h"
#include "ui/platform/Platform.ElidedLabel.h"
#include "ui/platform/Platform.LinkLabel.h"
#include "ui/platform/Platform.Picture.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// An address far wider than the card's 325 pixels, so the label has to elide it.
const QString LongEmail = QStringLiteral(
    "maria.aparecida.dos.santos.oliveira.planejamento.turno.noite@metalurgica-exemplo.com.br");

// Each test gets its card through NewCard, so pixel checks can grab the panel that holds it.
class ProfileFrame : public ScreenFixture
{
protected:
    // A card in a panel, shown, with the given callbacks.
    TBaseProfileFrame* NewCard(TProc AOnViewUserInfo = {}, TProc AOnLogout = {})
    {
        // Assigning a new panel destroys any earlier one and the card parented to it, so only the
        // newest card from NewCard may be used.
        FPanel = std::make_unique<QFrame>();
        // The panel is a QFrame, so the card resizes it to its own 325 by 160, as the first test
        // shows.
        auto* card = TBaseFrame::New<TBaseProfileFrame>(FPanel.get(), std::move(AOnViewUserInfo),
                                                        std::move(AOnLogout));
        FPanel->show();
        // The panel must be exposed before grab() renders real pixels for At.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(FPanel.get()));
        return card;
    }

    static void Fill(TBaseProfileFrame& ACard, const QString& AEmail)
    {
        // Append, set the fields, then Post: the labels are expected to show the row only once it
        // is posted.
        TClientDataSet& data = *ACard.cdsProfile();
        data.Append();
        ACard.cdsProfileFullName().SetAsString("Maria Aparecida");
        ACard.cdsProfileEmail().SetAsString(AEmail);
        ACard.cdsProfileUsername().SetAsString("maria");
        ACard.cdsProfileAvatar().LoadFromStream(
            TResourceUtils::SaveResourceToStream("IM_EMPTY_EMPLOYEE_88"));
        data.Post();
    }

    // Renders the whole widget and reads the pixel at APoint of AChild, mapped into AWidget's
    // coordinates.
    static QColor At(QWidget& AWidget, QWidget& AChild, QPoint APoint)
    {
        return AWidget.grab().toImage().pixelColor(AChild.mapTo(&AWidget, APoint));
    }

    std::unique_ptr<QFrame> FPanel;
};

} // namespace

// A QFrame owner is resized to the card; a QLabel, although it is a QFrame too, and a plain
// QWidget keep their size and only become the card's parent.
TEST_F(ProfileFrame, APanelOwnerTakesTheCardsSizeOtherOwnersKeepTheirs)
{
    QFrame panel;
    panel.resize(40, 40);
    TBaseFrame::New<TBaseProfileFrame>(&panel, TProc(), TProc());
    EXPECT_EQ(panel.size(), QSize(325, 160));

    // A label draws a frame but is no panel; a plain widget is no panel either.
    QLabel label;
    QWidget widget;
    for (QWidget* owner : {static_cast<QWidget*>(&label), &widget}) {
        owner->resize(400, 300);
        auto* card = TBaseFrame::New<TBaseProfileFrame>(owner, TProc(), TProc());
        EXPECT_EQ(owner->size(), QSize(400, 300));
        EXPECT_EQ(card->parentWidget(), owner);
    }
}

TEST_F(ProfileFrame, TheAvatarShowsRoundOnTheMaskOfTheSkin)
{
    TBaseProfileFrame* card = NewCard();
    Fill(*card, "maria@example.com");
    QWidget& avatar = *card->imAvatar();
    EXPECT_EQ(card->imAvatarMask()->geometry(), avatar.geometry());
    // The mask is a picture as large as the avatar and lies exactly over it.
    EXPECT_EQ(card->imAvatarMask()->Picture().size(), QSize(88, 88));

    const struct
    {
        TSkinNameEnum Skin;
        QColor Background;
    } skins[] = {{TSkinNameEnum::White, QColor(255, 255, 255)},
                 {TSkinNameEnum::Dark, QColor(50, 50, 50)},
                 {TSkinNameEnum::White, QColor(255, 255, 255)}};
    for (const auto& skin : skins) {
        SCOPED_TRACE(skin.Background.name().toStdString());
        TSkin::SetCurrentSkin(skin.Skin);
        // The avatar's corner and the card around it are the mask's colour;
        // the picture shows in the middle.
        EXPECT_EQ(At(*FPanel, avatar, {1, 1}), skin.Background);
        // A point near the card's top right corner, two pixels from the edge, away from any text.
        EXPECT_EQ(At(*FPanel, *card, {card->width() - 2, 4}), skin.Background);
        // The centre is covered by the avatar picture, so it must differ from the skin's
        // background.
        EXPECT_NE(At(*FPanel, avatar, avatar.rect().center()), skin.Background);
    }
}

TEST_F(ProfileFrame, TheCardShowsTheCurrentRowAndNothingWithoutOne)
{
    TBaseProfileFrame* card = NewCard();
    Fill(*card, "maria@example.com");
    EXPECT_EQ(card->lbFullName()->FullText(), "Maria Aparecida");
    EXPECT_EQ(card->lbEmail()->FullText(), "maria@example.com");
    EXPECT_EQ(card->lbUsername()->FullText(), "maria");
    EXPECT_FALSE(card->imAvatar()->Picture().isNull());
    EXPECT_TRUE(card->lbFullName()->font().bold());

    // Editing and posting the current row updates the labels with no further call.
    card->cdsProfile()->Edit();
    card->cdsProfileFullName().SetAsString("Maria A. Santos");
    card->cdsProfile()->Post();
    EXPECT_EQ(card->lbFullName()->FullText(), "Maria A. Santos");

    // With no row left, each label is emptied and the picture cleared, while the link and the
    // button stay shown with their fixed texts.
    card->cdsProfile()->EmptyDataSet();
    for (TElidedLabel* label : {card->lbFullName(), card->lbEmail(), card->lbUsername()})
        EXPECT_EQ(label->text(), "");
    EXPECT_TRUE(card->imAvatar()->Picture().isNull());
    EXPECT_TRUE(card->lbProfile()->isVisible());
    EXPECT_TRUE(card->btLogout()->isVisible());
    EXPECT_EQ(card->btLogout()->text(), "Entrar com uma conta diferente");
    EXPECT_EQ(card->lbProfile()->text(), "Meu Perfil");
}

TEST_F(ProfileFrame, TheLinkAndTheButtonRunTheirCallbacksWhenGiven)
{
    int viewed = 0;
    int loggedOut = 0;
    // The lambdas count calls so that each click can be checked to run its callback exactly once.
    TBaseProfileFrame* card = NewCard([&] { ++viewed; }, [&] { ++loggedOut; });
    QTest::mouseClick(card->lbProfile(), Qt::LeftButton);
    QTest::mouseClick(card->btLogout(), Qt::LeftButton);
    EXPECT_EQ(viewed, 1);
    EXPECT_EQ(loggedOut, 1);

    // While the card is locked its action does not run.
    card->Lock();
    card->btLogout()->click();
    card->Unlock();
    EXPECT_EQ(loggedOut, 1);

    // A card with empty callbacks; clicking both must do nothing, and the card stays visible.
    TBaseProfileFrame* bare = NewCard();
    QTest::mouseClick(bare->lbProfile(), Qt::LeftButton);
    bare->btLogout()->click();
    EXPECT_TRUE(bare->isVisible());
}

TEST_F(ProfileFrame, ALongEmailEndsInAnEllipsisOnOneLine)
{
    TBaseProfileFrame* card = NewCard();
    Fill(*card, LongEmail);
    TElidedLabel& email = *card->lbEmail();
    // Eliding keeps the card at its fixed width of 325 rather than growing the panel.
    EXPECT_EQ(FPanel->width(), 325); // the text did not widen the card
    EXPECT_TRUE(email.IsElided());
    // 0x2026 is the single-character ellipsis, not three dots.
    EXPECT_TRUE(email.text().endsWith(QChar(0x2026)));
    // The elided text must fit inside the label's contents rectangle.
    EXPECT_LE(email.fontMetrics().horizontalAdvance(email.text()), email.contentsRect().width());
    EXPECT_FALSE(email.wordWrap());
    // Screen readers and the tooltip still get the full address.
    EXPECT_EQ(email.accessibleName(), LongEmail);
    EXPECT_EQ(email.toolTip(), LongEmail);

    // Given room, the whole address shows again.
    FPanel->resize(900, 160);
    // Lets the resize reach the label so that it elides the text again for the new width.
    QCoreApplication::processEvents();
    EXPECT_FALSE(email.IsElided());
    // Once the whole text fits the tooltip is cleared rather than repeating the label.
    EXPECT_EQ(email.toolTip(), "");
}

#include "tests/support/TestSupport.h"
#include "tests/ui/UiFixture.h"
#include "ui/platform/Platform.Popup.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using CalloutPopup = ScreenFixture;

} // namespace

TEST_F(CalloutPopup, OpensUnderItsAnchorRightAlignedAndClosesOnEscape)
{
    QWidget window;
    window.resize(800, 600);
    auto* anchor = new QPushButton(QStringLiteral("Perfil"), &window);
    anchor->setGeometry(700, 10, 44, 44);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    TCalloutPopup popup(&window);
    auto* content = new QWidget;
    content->setFixedSize(325, 160);
    popup.SetContent(content);
    popup.Popup(anchor);
    ASSERT_TRUE(popup.IsShown());
    EXPECT_EQ(content->size(), QSize(325, 160));
    const QPoint anchorBottomRight = anchor->mapToGlobal(QPoint(anchor->width(), anchor->height()));
    EXPECT_EQ(popup.geometry().right() + 1, anchorBottomRight.x());
    EXPECT_GE(popup.geometry().top(), anchorBottomRight.y());

    QTest::keyClick(&popup, Qt::Key_Escape);
    EXPECT_FALSE(popup.IsShown());
    popup.Popup(anchor);
    popup.ClosePopup();
    EXPECT_FALSE(popup.IsShown());
}

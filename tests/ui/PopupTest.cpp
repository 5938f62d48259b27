#include "tests/support/TestSupport.h"
#include "tests/ui/UiFixture.h"
#include "ui/platform/Platform.Popup.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A window with the person button at its top right, where the pop-up opens.
class CalloutPopup : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        FWindow.resize(800, 600);
        FAnchor = new QPushButton(QStringLiteral("Perfil"), &FWindow);
        FAnchor->setGeometry(700, 10, 44, 44);
        FWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&FWindow));
    }

    QWidget FWindow;
    QPushButton* FAnchor = nullptr;
};

} // namespace

TEST_F(CalloutPopup, OpensUnderItsAnchorRightAlignedAndClosesOnEscape)
{
    TCalloutPopup popup(&FWindow);
    auto* content = new QWidget;
    content->setFixedSize(325, 160);
    popup.SetContent(content);
    popup.Popup(FAnchor);
    ASSERT_TRUE(popup.IsShown());
    EXPECT_EQ(content->size(), QSize(325, 160));
    const QPoint anchorBottomRight =
        FAnchor->mapToGlobal(QPoint(FAnchor->width(), FAnchor->height()));
    EXPECT_EQ(popup.geometry().right() + 1, anchorBottomRight.x());
    EXPECT_GE(popup.geometry().top(), anchorBottomRight.y());

    QTest::keyClick(&popup, Qt::Key_Escape);
    EXPECT_FALSE(popup.IsShown());
    popup.Popup(FAnchor);
    popup.ClosePopup();
    EXPECT_FALSE(popup.IsShown());
}

// Outside its rounded corners the pop-up has no pixels at all, so no window
// system shows anything there (black, where none composites), whatever size
// its content gives it.
TEST_F(CalloutPopup, ItsWindowIsShapedToTheRoundedPanel)
{
    TCalloutPopup popup(&FWindow);
    auto* content = new QWidget;
    popup.SetContent(content);
    for (const QSize size : {QSize(325, 160), QSize(200, 300)}) {
        content->setFixedSize(size);
        popup.Popup(FAnchor);
        const QRect all = popup.rect();
        const QRegion shape = popup.mask();
        EXPECT_EQ(shape.boundingRect(), all);
        for (const QPoint corner :
             {all.topLeft(), all.topRight(), all.bottomLeft(), all.bottomRight()})
            EXPECT_FALSE(shape.contains(corner)) << corner.x() << "," << corner.y();
        EXPECT_TRUE(shape.contains(all.center()));
        EXPECT_TRUE(shape.contains(QPoint(all.center().x(), all.top())));
        popup.ClosePopup();
    }
}

#pragma once

#include "ui/dialogs/Nx.Dialogs.h"
#include "ui/frontend/Frontend.Consts.h"
#include "ui/skin/Nx.Skin.h"

#include <QAbstractItemView>
#include <QTest>
#include <gtest/gtest.h>

// The services every screen needs, built as start-up builds them (skin White,
// palette Forest; the terminal's dialogs) and released after each test.
class ScreenFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        TSkinContainerSingleton::ReleaseInstance();
        TDialogsContainerSingleton::ReleaseInstance();
        TSkinBuilder::Build(TSkinNameEnum::White, TSkinPaletteEnum::Forest);
        TDialogsBuilder::Build(TFrontendConsts::ConfigDialogs(), nullptr);
    }
    void TearDown() override
    {
        TSkinContainerSingleton::ReleaseInstance();
        TDialogsContainerSingleton::ReleaseInstance();
    }
};

// Double-clicks an item of a shown view as the window system delivers it
// (through the window, so the view sees the press and then the double-click).
inline void DoubleClickItem(QAbstractItemView& AView, const QModelIndex& AIndex)
{
    QWidget* window = AView.window();
    const QPoint centre = AView.viewport()->mapTo(window, AView.visualRect(AIndex).center());
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, centre);
}

// Taps AWidget of a shown window at its centre as the window system delivers
// it: through the window, so the press also moves the focus as a user's does.
inline void TapWidget(QWidget& AWidget, QPoint APosition = {})
{
    QWidget* window = AWidget.window();
    const QPoint at = APosition.isNull() ? AWidget.rect().center() : APosition;
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, AWidget.mapTo(window, at));
}

#pragma once

#include "ui/dialogs/Nx.Dialogs.h"
#include "ui/frontend/Frontend.Consts.h"
#include "ui/skin/Nx.Skin.h"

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

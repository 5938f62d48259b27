#pragma once

// The overall look: light or dark.
enum class TSkinNameEnum
{
    White,
    Dark
};

// The accent colour scheme within a skin.
enum class TSkinPaletteEnum
{
    Default,
    Amber,
    FireBrick,
    Forest,
    Pine,
    Plum,
    Yale
};

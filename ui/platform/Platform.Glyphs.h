#pragma once

#include <QColor>
#include <QIcon>
#include <QPalette>

// Line pictures drawn in code in one colour, so they follow the skin's text
// colour and stay crisp at every scale.
enum class TGlyphEnum
{
    ArrowBack,
    ArrowForward,
    Person,
    Machine
};

class TGlyphs final
{
public:
    TGlyphs() = delete;

    static constexpr int DefaultSize = 20;

    static QPixmap Pixmap(TGlyphEnum AGlyph, const QColor& AColor, int ASize = DefaultSize,
                          qreal ADevicePixelRatio = 1.0);
    // Normal and disabled pictures in the palette's colour of ARole.
    static QIcon Icon(TGlyphEnum AGlyph, const QPalette& APalette,
                      QPalette::ColorRole ARole = QPalette::ButtonText, int ASize = DefaultSize);
};

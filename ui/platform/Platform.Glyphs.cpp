/*
 * Draws a few line pictures with an antialiased, round-capped pen on a transparent square pixmap.
 * Every coordinate is a fraction of the side s, so one drawing serves every size. Icon builds a
 * normal and a disabled pixmap from the palette at the application's device pixel ratio.
 */
#include "Platform.Glyphs.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

void Draw(QPainter& APainter, TGlyphEnum AGlyph, qreal s)
{
    switch (AGlyph) {
    case TGlyphEnum::ArrowBack:
    case TGlyphEnum::ArrowForward: {
        const bool back = AGlyph == TGlyphEnum::ArrowBack;
        // The back arrow has its tip at 0.2 of the side and its wings just left of centre; the
        // forward arrow mirrors it.
        const qreal tip = back ? 0.2 * s : 0.8 * s;
        const qreal wing = back ? 0.48 * s : 0.52 * s;
        APainter.drawLine(QPointF(0.2 * s, 0.5 * s), QPointF(0.8 * s, 0.5 * s));
        const QPointF head[] = {{wing, 0.22 * s}, {tip, 0.5 * s}, {wing, 0.78 * s}};
        APainter.drawPolyline(head, 3);
        break;
    }
    case TGlyphEnum::Person: {
        APainter.drawEllipse(QPointF(0.5 * s, 0.33 * s), 0.16 * s, 0.16 * s);
        QPainterPath shoulders;
        shoulders.moveTo(0.18 * s, 0.86 * s);
        shoulders.cubicTo(0.18 * s, 0.58 * s, 0.82 * s, 0.58 * s, 0.82 * s, 0.86 * s);
        APainter.drawPath(shoulders);
        break;
    }
    case TGlyphEnum::Machine:
        // A machine on its base with a round dial.
        APainter.drawRoundedRect(QRectF(0.16 * s, 0.3 * s, 0.68 * s, 0.44 * s), 0.05 * s, 0.05 * s);
        APainter.drawLine(QPointF(0.1 * s, 0.86 * s), QPointF(0.9 * s, 0.86 * s));
        APainter.drawLine(QPointF(0.3 * s, 0.3 * s), QPointF(0.3 * s, 0.16 * s));
        APainter.drawEllipse(QPointF(0.6 * s, 0.52 * s), 0.1 * s, 0.1 * s);
        break;
    }
}

} // namespace

QPixmap TGlyphs::Pixmap(TGlyphEnum AGlyph, const QColor& AColor, int ASize, qreal ADevicePixelRatio)
{
    // The pixmap holds ASize times the ratio in device pixels, e.g. 40x40 for size 20 at ratio 2,
    // and is drawn in ASize logical units.
    QPixmap pixmap(QSize(ASize, ASize) * ADevicePixelRatio);
    pixmap.setDevicePixelRatio(ADevicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is 9% of the size but at least 1.5 wide: 1.8 at the default 20, 1.5 at 16.
    painter.setPen(
        QPen(AColor, std::max(1.5, ASize * 0.09), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    Draw(painter, AGlyph, ASize);
    return pixmap;
}

QIcon TGlyphs::Icon(TGlyphEnum AGlyph, const QPalette& APalette, QPalette::ColorRole ARole,
                    int ASize)
{
    // Without a QGuiApplication the ratio falls back to 1.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QIcon icon;
    icon.addPixmap(Pixmap(AGlyph, APalette.color(QPalette::Active, ARole), ASize, ratio),
                   QIcon::Normal);
    icon.addPixmap(Pixmap(AGlyph, APalette.color(QPalette::Disabled, ARole), ASize, ratio),
                   QIcon::Disabled);
    return icon;
}

// Draws the program's pictures (message dialogs, progress window, wait
// overlay, empty employee and job-resource pictures, circle masks, the
// start-up window's banner and logo, button glyphs) into a folder as PNG
// files. They are committed under resources/images/; run this
// again only to change them:
//   g++ -std=c++20 -fPIC DrawImages.cpp $(pkg-config --cflags --libs Qt6Gui) -o draw-images
//   QT_QPA_PLATFORM=offscreen ./draw-images ../../resources/images

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <cmath>
#include <functional>

namespace {

using TDrawing = std::function<void(QPainter&, qreal)>;

QImage Draw(int ASize, const TDrawing& ADraw)
{
    QImage image(ASize, ASize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    ADraw(painter, ASize);
    return image;
}

// A round badge with a soft top-to-bottom shade and a darker rim.
void Badge(QPainter& APainter, qreal ASize, QColor AColor)
{
    const qreal inset = ASize <= 16 ? 0.5 : 1.0;
    const QRectF bounds(inset, inset, ASize - 2 * inset, ASize - 2 * inset);
    QLinearGradient shade(bounds.topLeft(), bounds.bottomLeft());
    shade.setColorAt(0, AColor.lighter(118));
    shade.setColorAt(1, AColor.darker(112));
    APainter.setPen(QPen(AColor.darker(135), 1));
    APainter.setBrush(shade);
    APainter.drawEllipse(bounds);
}

QPen Stroke(qreal ASize, QColor AColor = Qt::white)
{
    return QPen(AColor, std::max(1.6, ASize * 0.12), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void Dot(QPainter& APainter, QPointF ACentre, qreal ARadius, QColor AColor)
{
    APainter.setPen(Qt::NoPen);
    APainter.setBrush(AColor);
    APainter.drawEllipse(ACentre, ARadius, ARadius);
}

void Error(QPainter& APainter, qreal s)
{
    Badge(APainter, s, QColor(0xD6, 0x33, 0x2A));
    APainter.setPen(Stroke(s));
    APainter.drawLine(QPointF(0.34 * s, 0.34 * s), QPointF(0.66 * s, 0.66 * s));
    APainter.drawLine(QPointF(0.66 * s, 0.34 * s), QPointF(0.34 * s, 0.66 * s));
}

void Warning(QPainter& APainter, qreal s)
{
    const QColor amber(0xF2, 0xB0, 0x1E);
    QPainterPath triangle;
    triangle.moveTo(0.5 * s, 0.07 * s);
    triangle.lineTo(0.95 * s, 0.89 * s);
    triangle.lineTo(0.05 * s, 0.89 * s);
    triangle.closeSubpath();
    QLinearGradient shade(0, 0, 0, s);
    shade.setColorAt(0, amber.lighter(112));
    shade.setColorAt(1, amber.darker(108));
    APainter.setPen(
        QPen(amber.darker(140), s <= 16 ? 1.2 : 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    APainter.setBrush(shade);
    APainter.drawPath(triangle);
    const QColor ink(0x3A, 0x2A, 0x00);
    APainter.setPen(Stroke(s * 0.95, ink));
    APainter.drawLine(QPointF(0.5 * s, 0.37 * s), QPointF(0.5 * s, 0.6 * s));
    Dot(APainter, QPointF(0.5 * s, 0.75 * s), std::max(1.0, s * 0.065), ink);
}

void Information(QPainter& APainter, qreal s)
{
    Badge(APainter, s, QColor(0x1E, 0x6F, 0xD9));
    Dot(APainter, QPointF(0.5 * s, 0.29 * s), std::max(1.1, s * 0.075), Qt::white);
    APainter.setPen(Stroke(s));
    APainter.drawLine(QPointF(0.5 * s, 0.46 * s), QPointF(0.5 * s, 0.73 * s));
}

void Question(QPainter& APainter, qreal s)
{
    Badge(APainter, s, QColor(0x2F, 0x5F, 0xC4));
    QPainterPath hook;
    const QRectF arc(0.36 * s, 0.22 * s, 0.28 * s, 0.26 * s);
    hook.arcMoveTo(arc, 160);
    hook.arcTo(arc, 160, -230);
    hook.quadTo(QPointF(0.5 * s, 0.5 * s), QPointF(0.5 * s, 0.6 * s));
    APainter.setPen(Stroke(s));
    APainter.setBrush(Qt::NoBrush);
    APainter.drawPath(hook);
    Dot(APainter, QPointF(0.5 * s, 0.76 * s), std::max(1.1, s * 0.07), Qt::white);
}

void Success(QPainter& APainter, qreal s)
{
    Badge(APainter, s, QColor(0x2E, 0x9E, 0x44));
    APainter.setPen(Stroke(s));
    APainter.setBrush(Qt::NoBrush);
    const QPointF tick[] = {{0.29 * s, 0.52 * s}, {0.44 * s, 0.67 * s}, {0.71 * s, 0.37 * s}};
    APainter.drawPolyline(tick, 3);
}

// Eight dots round a circle, fading like a turning spinner.
void Progress(QPainter& APainter, qreal s)
{
    const QPointF centre(s / 2, s / 2);
    for (int i = 0; i < 8; ++i) {
        const qreal angle = i * M_PI / 4 - M_PI / 2;
        QColor colour(0x1E, 0x6F, 0xD9);
        colour.setAlpha(255 - i * 26);
        Dot(APainter, centre + QPointF(std::cos(angle), std::sin(angle)) * 0.36 * s, 0.085 * s,
            colour);
    }
}

// Uniform mid grey at half opacity: the veil over a busy window. Filled, not
// painted, so the colour is stored exactly rather than rounded.
QImage WaitBackground(int ASize)
{
    QImage image(ASize, ASize, QImage::Format_ARGB32);
    image.fill(QColor(128, 128, 128, 128));
    return image;
}

// A placeholder card: a soft grey tile with a darker figure on it.
void Tile(QPainter& APainter, qreal s)
{
    APainter.setPen(Qt::NoPen);
    APainter.setBrush(QColor(0xE4, 0xE7, 0xEB));
    APainter.drawRoundedRect(QRectF(0, 0, s, s), 0.12 * s, 0.12 * s);
    APainter.setBrush(QColor(0x9A, 0xA3, 0xAE));
}

// Head and shoulders: an employee without a picture.
void EmptyEmployee(QPainter& APainter, qreal s)
{
    Tile(APainter, s);
    APainter.drawEllipse(QPointF(0.5 * s, 0.38 * s), 0.17 * s, 0.17 * s);
    QPainterPath shoulders;
    shoulders.moveTo(0.18 * s, 0.86 * s);
    shoulders.cubicTo(0.18 * s, 0.6 * s, 0.82 * s, 0.6 * s, 0.82 * s, 0.86 * s);
    shoulders.closeSubpath();
    APainter.drawPath(shoulders);
}

// A machine with a wheel: a job resource without a picture.
void EmptyJobResource(QPainter& APainter, qreal s)
{
    Tile(APainter, s);
    APainter.drawRoundedRect(QRectF(0.16 * s, 0.42 * s, 0.68 * s, 0.36 * s), 0.04 * s, 0.04 * s);
    APainter.drawRect(QRectF(0.24 * s, 0.26 * s, 0.22 * s, 0.16 * s));
    APainter.setBrush(QColor(0xE4, 0xE7, 0xEB));
    APainter.drawEllipse(QPointF(0.64 * s, 0.6 * s), 0.1 * s, 0.1 * s);
}

// The skin's background outside the inscribed circle, nothing inside it: laid
// over a square picture, it leaves the picture round.
QImage CircleMask(int ASize, QColor ABackground)
{
    QImage image(ASize, ASize, QImage::Format_ARGB32);
    image.fill(ABackground);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRectF(0, 0, ASize, ASize));
    return image;
}

// The start-up window's pictures are drawn at twice their size, so they stay
// sharp on a screen of twice the density; the window scales them down.
constexpr qreal Density = 2;

const QColor ForestDeep(0x1B, 0x4D, 0x24);
const QColor Forest(0x2E, 0x7D, 0x32);
const QColor ForestLight(0x6C, 0xC0, 0x70);
const QColor ForestPale(0xDC, 0xEF, 0xDD);

// A clock face: ring, twelve ticks and the hands at ten past ten.
void ClockFace(QPainter& APainter, QPointF ACentre, qreal ARadius, qreal AStroke, QColor AInk)
{
    APainter.setPen(QPen(AInk, AStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    APainter.setBrush(Qt::NoBrush);
    APainter.drawEllipse(ACentre, ARadius, ARadius);
    for (int i = 0; i < 12; ++i) {
        const qreal angle = i * M_PI / 6;
        const QPointF direction(std::sin(angle), -std::cos(angle));
        const qreal inner = i % 3 == 0 ? 0.72 : 0.8;
        APainter.drawLine(ACentre + direction * ARadius * inner,
                          ACentre + direction * ARadius * 0.86);
    }
    const auto hand = [&](qreal AHours, qreal ALength) {
        const qreal angle = AHours * M_PI / 6;
        APainter.drawLine(ACentre,
                          ACentre + QPointF(std::sin(angle), -std::cos(angle)) * ARadius * ALength);
    };
    hand(10.33, 0.45);
    hand(2, 0.62);
    Dot(APainter, ACentre, AStroke * 0.9, AInk);
}

// A gear: a ring of square teeth round a wheel with a hole.
QPainterPath Gear(QPointF ACentre, qreal ARadius, int ATeeth)
{
    QPainterPath gear;
    gear.setFillRule(Qt::WindingFill);
    gear.addEllipse(ACentre, ARadius * 0.8, ARadius * 0.8);
    for (int i = 0; i < ATeeth; ++i) {
        QPainterPath tooth;
        tooth.addRoundedRect(QRectF(-ARadius * 0.13, -ARadius, ARadius * 0.26, ARadius * 0.4),
                             ARadius * 0.04, ARadius * 0.04);
        QTransform turn;
        turn.translate(ACentre.x(), ACentre.y());
        turn.rotate(360.0 * i / ATeeth);
        gear.addPath(turn.map(tooth));
    }
    QPainterPath hole;
    hole.addEllipse(ACentre, ARadius * 0.32, ARadius * 0.32);
    return gear.simplified().subtracted(hole);
}

// A workshop with a saw-tooth roof and a chimney, standing on ABaseY.
QPainterPath Workshop(qreal ALeft, qreal ARight, qreal ABaseY, qreal AWallY, qreal ATooth)
{
    QPainterPath hall;
    hall.moveTo(ALeft, ABaseY);
    hall.lineTo(ALeft, AWallY);
    for (qreal x = ALeft; x + ATooth <= ARight + 0.5; x += ATooth) {
        hall.lineTo(x + ATooth * 0.75, AWallY - ATooth * 0.55);
        hall.lineTo(x + ATooth * 0.75, AWallY);
        hall.lineTo(x + ATooth, AWallY);
    }
    hall.lineTo(ARight, ABaseY);
    hall.closeSubpath();
    return hall;
}

// The left side of the start-up window: the shop floor and its clock, and
// what the terminal is for. The lowest 60 pixels stay plain: the settings
// button stands there.
QImage StartupBanner()
{
    const QSize size(qRound(370 * Density), qRound(500 * Density));
    QImage image(size, QImage::Format_ARGB32);
    image.fill(ForestDeep);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(Density, Density);
    const qreal stroke = 4;

    // A quiet grid of dots above the ground line, like a floor plan.
    for (int x = 15; x < 370; x += 24)
        for (int y = 14; y < 320; y += 24)
            Dot(p, QPointF(x, y), 1.2, QColor(255, 255, 255, 22));

    // Gear behind the clock, then the clock on a lighter disc.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(Forest.red(), Forest.green(), Forest.blue(), 150));
    p.drawPath(Gear(QPointF(262, 214), 70, 10));
    p.setBrush(Forest);
    p.drawEllipse(QPointF(170, 146), 104, 104);
    ClockFace(p, QPointF(170, 146), 84, stroke, Qt::white);

    // The hall on the ground line, its chimney and a row of lit windows.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x14, 0x3B, 0x1B));
    p.drawRect(QRectF(300, 236, 18, 60));
    p.drawPath(Workshop(-18, 420, 332, 290, 54));
    p.setBrush(QColor(0x2E, 0x7D, 0x32, 200));
    for (int i = 0; i < 7; ++i)
        p.drawRoundedRect(QRectF(22 + i * 48, 304, 28, 14), 2, 2);
    p.setBrush(ForestLight);
    p.drawRect(QRectF(0, 332, 370, stroke));

    // What the terminal does, in the terminal's own language.
    QFont heading(QStringLiteral("DejaVu Sans"));
    heading.setPixelSize(22);
    heading.setBold(true);
    p.setFont(heading);
    p.setPen(Qt::white);
    p.drawText(QRectF(30, 354, 310, 32), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Apontamento de horas"));
    QFont line(QStringLiteral("DejaVu Sans"));
    line.setPixelSize(14);
    p.setFont(line);
    p.setPen(ForestPale);
    p.drawText(QRectF(30, 388, 300, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("Setup, produção e paradas registrados no chão de fábrica."));
    return image;
}

// The product's mark and name; the name's first word in AInk, the second in
// AAccent, so one logo serves light and one dark backgrounds.
QImage StartupLogo(QColor AInk, QColor AAccent)
{
    const QSize size(qRound(268 * Density), qRound(60 * Density));
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(Density, Density);

    p.setPen(Qt::NoPen);
    p.setBrush(Forest);
    p.drawRoundedRect(QRectF(2, 4, 52, 52), 12, 12);
    ClockFace(p, QPointF(28, 30), 18, 3, Qt::white);

    // The largest name that fits beside the mark.
    const QString first = QStringLiteral("Fabora");
    const QString second = QStringLiteral("Hour");
    const qreal left = 66;
    const qreal gap = 7;
    QFont bold(QStringLiteral("DejaVu Sans"));
    QFont regular = bold;
    bold.setBold(true);
    int pixels = 34;
    for (; pixels > 12; --pixels) {
        bold.setPixelSize(pixels);
        regular.setPixelSize(pixels);
        if (left + QFontMetricsF(bold).horizontalAdvance(first) + gap +
                QFontMetricsF(regular).horizontalAdvance(second) <=
            266)
            break;
    }
    const QFontMetricsF metrics(bold);
    const qreal baseline = 30 + (metrics.capHeight()) / 2;
    p.setFont(bold);
    p.setPen(AInk);
    p.drawText(QPointF(left, baseline), first);
    p.setFont(regular);
    p.setPen(AAccent);
    p.drawText(QPointF(left + metrics.horizontalAdvance(first) + gap, baseline), second);
    return image;
}

// Button glyphs: white shapes on nothing, tinted by the program in the skin's
// text colour. One stroke width, drawn on a 20-pixel grid.
QPen GlyphStroke()
{
    return QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QImage Glyph(const std::function<void(QPainter&)>& ADraw)
{
    QImage image(qRound(20 * Density), qRound(20 * Density), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(Density, Density);
    p.setPen(GlyphStroke());
    p.setBrush(Qt::NoBrush);
    ADraw(p);
    return image;
}

void CloseGlyph(QPainter& p)
{
    p.drawLine(QPointF(5, 5), QPointF(15, 15));
    p.drawLine(QPointF(15, 5), QPointF(5, 15));
}

void SettingsGlyph(QPainter& p)
{
    p.drawPath(Gear(QPointF(10, 10), 8, 8));
}

void EyeOutline(QPainter& p)
{
    QPainterPath eye;
    eye.moveTo(2, 10);
    eye.quadTo(10, 1.5, 18, 10);
    eye.quadTo(10, 18.5, 2, 10);
    p.drawPath(eye);
    p.drawEllipse(QPointF(10, 10), 2.6, 2.6);
}

void EyeGlyph(QPainter& p)
{
    EyeOutline(p);
}

void EyeOffGlyph(QPainter& p)
{
    EyeOutline(p);
    p.drawLine(QPointF(3.5, 16.5), QPointF(16.5, 3.5));
}

// A door left through an arrow: signing out.
void LogoutGlyph(QPainter& p)
{
    QPainterPath door;
    door.moveTo(9, 3.5);
    door.lineTo(4, 3.5);
    door.lineTo(4, 16.5);
    door.lineTo(9, 16.5);
    p.drawPath(door);
    p.drawLine(QPointF(8.5, 10), QPointF(17, 10));
    QPainterPath head;
    head.moveTo(13.5, 6.5);
    head.lineTo(17, 10);
    head.lineTo(13.5, 13.5);
    p.drawPath(head);
}

using TPicture = std::function<QImage(int)>;

TPicture Painted(void (*ADraw)(QPainter&, qreal))
{
    return [ADraw](int ASize) { return Draw(ASize, ADraw); };
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const QDir folder(argc > 1 ? argv[1] : ".");
    const struct
    {
        const char* Name;
        TPicture Picture;
        QList<int> Sizes;
    } pictures[] = {
        {"DLG_ERROR", Painted(Error), {16, 32}},
        {"DLG_WARN", Painted(Warning), {16, 32}},
        {"DLG_INFO", Painted(Information), {16, 32}},
        {"DLG_QUESTION", Painted(Question), {16, 32}},
        {"DLG_SUCCESS", Painted(Success), {16, 32}},
        {"DLG_PROGRESS", Painted(Progress), {32}},
        {"DLG_WAIT", WaitBackground, {32}},
        {"EMPTY_EMPLOYEE", Painted(EmptyEmployee), {88}},
        {"EMPTY_JOBRESOURCE", Painted(EmptyJobResource), {88}},
        {"CIRCLE_MASK_WHITE",
         [](int ASize) { return CircleMask(ASize, QColor(255, 255, 255)); },
         {50, 88}},
        {"CIRCLE_MASK_DARK",
         [](int ASize) { return CircleMask(ASize, QColor(50, 50, 50)); },
         {50, 88}},
    };
    // Pictures of one size, named without it.
    const struct
    {
        const char* Name;
        std::function<QImage()> Picture;
    } fixedPictures[] = {
        {"IM_STARTUP_BANNER", StartupBanner},
        {"IM_STARTUP_LOGO", [] { return StartupLogo(QColor(0x1F, 0x2A, 0x24), Forest); }},
        {"IM_STARTUP_LOGO_DARK", [] { return StartupLogo(QColor(0xF3, 0xF4, 0xF6), ForestLight); }},
        {"IM_GLYPH_CLOSE_40", [] { return Glyph(CloseGlyph); }},
        {"IM_GLYPH_SETTINGS_40", [] { return Glyph(SettingsGlyph); }},
        {"IM_GLYPH_EYE_40", [] { return Glyph(EyeGlyph); }},
        {"IM_GLYPH_EYE_OFF_40", [] { return Glyph(EyeOffGlyph); }},
        {"IM_GLYPH_LOGOUT_40", [] { return Glyph(LogoutGlyph); }},
    };
    for (const auto& picture : fixedPictures) {
        const QString file = folder.filePath(QStringLiteral("%1.png").arg(picture.Name));
        if (!picture.Picture().save(file)) {
            QTextStream(stderr) << "Cannot write " << file << Qt::endl;
            return 1;
        }
    }
    for (const auto& picture : pictures) {
        for (int size : picture.Sizes) {
            const QString file =
                folder.filePath(QStringLiteral("IM_%1_%2.png").arg(picture.Name).arg(size));
            if (!picture.Picture(size).save(file)) {
                QTextStream(stderr) << "Cannot write " << file << Qt::endl;
                return 1;
            }
        }
    }
    return 0;
}

// Draws the program's pictures (message dialogs, progress window, wait
// overlay, empty employee and job-resource pictures, sign-out glyph, circle
// masks) into a folder as PNG files. They are committed under
// resources/images/; run this again only to change them:
//   g++ -std=c++20 -fPIC DrawImages.cpp $(pkg-config --cflags --libs Qt6Gui) -o draw-images
//   QT_QPA_PLATFORM=offscreen ./draw-images ../../resources/images

#include <QDir>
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

// A door left through an arrow: signing out. Drawn in black; the screens
// tint it with their text colour.
void Logout(QPainter& APainter, qreal s)
{
    APainter.setPen(Stroke(s, Qt::black));
    APainter.setBrush(Qt::NoBrush);
    QPainterPath door;
    door.moveTo(0.46 * s, 0.16 * s);
    door.lineTo(0.18 * s, 0.16 * s);
    door.lineTo(0.18 * s, 0.84 * s);
    door.lineTo(0.46 * s, 0.84 * s);
    APainter.drawPath(door);
    APainter.drawLine(QPointF(0.42 * s, 0.5 * s), QPointF(0.86 * s, 0.5 * s));
    QPainterPath head;
    head.moveTo(0.7 * s, 0.33 * s);
    head.lineTo(0.87 * s, 0.5 * s);
    head.lineTo(0.7 * s, 0.67 * s);
    APainter.drawPath(head);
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
        {"LOGOUT", Painted(Logout), {20, 40}},
        {"CIRCLE_MASK_WHITE",
         [](int ASize) { return CircleMask(ASize, QColor(255, 255, 255)); },
         {50, 88}},
        {"CIRCLE_MASK_DARK",
         [](int ASize) { return CircleMask(ASize, QColor(50, 50, 50)); },
         {50, 88}},
    };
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

/*
 * Turns named resources into pictures and button icons, and lays a picture over another widget.
 * LoadPictureFromResource reads the resource's bytes and decodes them, throwing EInvalidGraphic
 * when they are not a picture. Both GlyphIcon overloads hand that picture to a private icon
 * engine, which keeps only the shape's alpha and fills it with one colour each time it is drawn.
 * TImageOverlay shares its target's parent and watches the target through an event filter, copying
 * the target's geometry and visibility and raising itself above it.
 */
#include "Platform.Picture.h"

#include "framework/Nx.Format.h"
#include "framework/Nx.ResourceUtils.h"

#include <QApplication>
#include <QEvent>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <optional>

namespace {

// Tints the glyph's shape at drawing time rather than once, so a skin change
// reaches every button without the screens redoing their icons.
class TGlyphIconEngine final : public QIconEngine
{
public:
    TGlyphIconEngine(QPixmap AShape, std::optional<QColor> AColor)
        : FShape(std::move(AShape)), FColor(std::move(AColor))
    {}

    // The copy carries the same shape and colour choice, so a copied icon tints the same way.
    QIconEngine* clone() const override { return new TGlyphIconEngine(FShape, FColor); }

    void paint(QPainter* APainter, const QRect& ARect, QIcon::Mode AMode,
               QIcon::State AState) override
    {
        // Painting at the device's pixel ratio keeps the glyph sharp on high-density screens;
        // without a device it falls back to 1.
        const qreal scale = APainter->device() ? APainter->device()->devicePixelRatioF() : 1.0;
        APainter->drawPixmap(ARect, scaledPixmap(ARect.size(), AMode, AState, scale));
    }

    QPixmap pixmap(const QSize& ASize, QIcon::Mode AMode, QIcon::State AState) override
    {
        return scaledPixmap(ASize, AMode, AState, 1.0);
    }

    QPixmap scaledPixmap(const QSize& ASize, QIcon::Mode AMode, QIcon::State, qreal AScale) override
    {
        // A 16x16 request at scale 2.0 gives a 32x32 pixmap.
        const QSize pixels = ASize * AScale;
        QPixmap result(pixels);
        result.fill(Qt::transparent);
        QPainter painter(&result);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The shape keeps its proportions and sits in the middle.
        const QSize shape = FShape.size().scaled(pixels, Qt::KeepAspectRatio);
        // Example: a 64x32 shape fitted into 32x32 becomes 32x16, placed at (0, 8).
        const QRect target(
            QPoint((pixels.width() - shape.width()) / 2, (pixels.height() - shape.height()) / 2),
            shape);
        painter.drawPixmap(target, FShape);
        // SourceIn keeps the shape's alpha and replaces its colours with ColorFor's, so only the
        // shape's alpha matters.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(result.rect(), ColorFor(AMode));
        painter.end();
        // Marks the pixmap as high-density so painters draw it at its logical size.
        result.setDevicePixelRatio(AScale);
        return result;
    }

    QSize actualSize(const QSize& ASize, QIcon::Mode, QIcon::State) override { return ASize; }

private:
    QColor ColorFor(QIcon::Mode AMode) const
    {
        // A fixed colour at alpha 1.0 becomes 0.5 when disabled.
        if (FColor) {
            QColor color = *FColor;
            if (AMode == QIcon::Disabled)
                color.setAlphaF(color.alphaF() / 2);
            return color;
        }
        // The palette is read on every draw, which is how a skin change reaches icons already
        // made.
        const QPalette palette = QApplication::palette();
        return AMode == QIcon::Disabled ? palette.color(QPalette::Disabled, QPalette::Text)
                                        : palette.color(QPalette::Active, QPalette::Text);
    }

    QPixmap FShape;
    std::optional<QColor> FColor;
};

} // namespace

QPixmap LoadPictureFromResource(const QString& AResourceName)
{
    const QByteArray bytes = TResourceUtils::SaveResourceToStream(AResourceName);
    QPixmap picture;
    if (!picture.loadFromData(bytes))
        throw EInvalidGraphic(Format("Invalid picture in resource %s", AResourceName));
    return picture;
}

QIcon GlyphIcon(const QString& AResourceName)
{
    return QIcon(new TGlyphIconEngine(LoadPictureFromResource(AResourceName), std::nullopt));
}

QIcon GlyphIcon(const QString& AResourceName, const QColor& AColor)
{
    return QIcon(new TGlyphIconEngine(LoadPictureFromResource(AResourceName), AColor));
}

TImageOverlay::TImageOverlay(QWidget* AParent) : QWidget(AParent)
{
    // Mouse events pass through to the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void TImageOverlay::SetTarget(QWidget* ATarget)
{
    if (FTarget == ATarget) {
        FollowTarget();
        return;
    }
    if (FTarget)
        FTarget->removeEventFilter(this);
    FTarget = ATarget;
    if (!FTarget)
        return;
    // Geometry is copied as is, so both widgets must share one parent's coordinates.
    if (parentWidget() != FTarget->parentWidget())
        setParent(FTarget->parentWidget());
    FTarget->installEventFilter(this);
    FollowTarget();
}

void TImageOverlay::SetPicture(const QPixmap& APicture)
{
    FPicture = APicture;
    update();
}

bool TImageOverlay::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == FTarget) {
        switch (AEvent->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ZOrderChange:
            FollowTarget();
            break;
        default:
            break;
        }
    }
    // The filter only observes; every event still reaches the target.
    return QWidget::eventFilter(AWatched, AEvent);
}

void TImageOverlay::paintEvent(QPaintEvent*)
{
    if (FPicture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), FPicture);
}

void TImageOverlay::FollowTarget()
{
    setGeometry(FTarget->geometry());
    // isHidden reflects the target's own show or hide request, independent of its ancestors.
    setVisible(!FTarget->isHidden());
    // Keeps the overlay above the target after a move or a z-order change.
    raise();
}

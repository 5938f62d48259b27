#include "Platform.Picture.h"

#include "framework/Nx.Format.h"
#include "framework/Nx.ResourceUtils.h"

#include <QEvent>
#include <QPainter>

QPixmap LoadPictureFromResource(const QString& AResourceName)
{
    const QByteArray bytes = TResourceUtils::SaveResourceToStream(AResourceName);
    QPixmap picture;
    if (!picture.loadFromData(bytes))
        throw EInvalidGraphic(Format("Invalid picture in resource %s", AResourceName));
    return picture;
}

TImageOverlay::TImageOverlay(QWidget* AParent) : QWidget(AParent)
{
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
    setVisible(!FTarget->isHidden());
    raise();
}

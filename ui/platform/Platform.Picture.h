#pragma once

#include "framework/Nx.Exception.h"

#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

// A resource that holds no picture the program can read.
class EInvalidGraphic : public Exception
{
public:
    using Exception::Exception;
};

// The picture held by a named resource of the program; raises EResNotFound
// when there is no such resource.
QPixmap LoadPictureFromResource(const QString& AResourceName);

// A button glyph from a named resource holding a white shape (drawn at twice
// its size), painted in the text colour of the palette in force whenever it
// is drawn, so it follows the skin; disabled, in the disabled text colour.
QIcon GlyphIcon(const QString& AResourceName);
// The same glyph always in AColor (at half strength when disabled), for a
// button that stands on a picture rather than on the skin's background.
QIcon GlyphIcon(const QString& AResourceName, const QColor& AColor);

// A picture laid over another widget, covering exactly its area and following
// it when it moves, resizes, shows or hides: a square picture under a mask
// whose corners have the background's colour shows round. The overlay takes
// no input and no focus, so clicks reach the widget beneath.
class TImageOverlay final : public QWidget
{
    Q_OBJECT

public:
    explicit TImageOverlay(QWidget* AParent = nullptr);

    // Joins ATarget's parent, above ATarget.
    void SetTarget(QWidget* ATarget);
    QWidget* Target() const { return FTarget; }

    // Drawn scaled to the overlay's size.
    void SetPicture(const QPixmap& APicture);
    const QPixmap& Picture() const { return FPicture; }

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void paintEvent(QPaintEvent* AEvent) override;

private:
    void FollowTarget();

    QPointer<QWidget> FTarget;
    QPixmap FPicture;
};

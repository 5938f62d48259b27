/*
 * Reports, as readable text, where a shown window cuts or piles up its widgets. LayoutFindings
 * takes the window and each descendant that belongs to it and would show with it. It compares each
 * laid-out widget's size with what Needed computes, and keeps every control with its layer and
 * visible rectangle. It then checks each pair of controls in the same layer for overlap. Describe
 * and SizeText turn widgets and sizes into the text of each finding.
 */
#include "LayoutCheck.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>

namespace {

QString SizeText(QSize ASize)
{
    return QStringLiteral("%1 x %2").arg(ASize.width()).arg(ASize.height());
}

// The nearest object name up the tree.
QString OwnerName(const QWidget* AWidget)
{
    for (const QWidget* at = AWidget; at; at = at->parentWidget())
        if (!at->objectName().isEmpty())
            return at->objectName();
    return QStringLiteral("?");
}

QString Describe(const QWidget* AWidget)
{
    const QString className = QString::fromLatin1(AWidget->metaObject()->className());
    if (!AWidget->objectName().isEmpty())
        return QStringLiteral("%1 '%2'").arg(className, AWidget->objectName());
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(AWidget))
        text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(AWidget))
        text = button->text();
    text = text.simplified();
    // A text longer than 40 characters keeps 39 of them plus an ellipsis, so a 50-character label
    // is shown as 40 characters.
    if (text.size() > 40)
        text = text.left(39) + QChar(0x2026);
    return QStringLiteral("%1%2 in '%3'")
        .arg(className, text.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(text),
             OwnerName(AWidget->parentWidget()));
}

// The least a layout gives a widget along one direction: what its size policy
// lets it shrink to, or an explicit minimum.
int LeastAlong(QSizePolicy::Policy APolicy, int AHint, int AMinimumHint, int AMinimum)
{
    // An explicit minimum wins over the policy. Ignored must be tested before ShrinkFlag because
    // Ignored also carries that flag. Example: with hint 100 and minimum hint 60, Fixed gives 100,
    // Preferred gives 60 and Ignored gives 0. An unset minimum hint is negative and counts as 0
    // once shrinking is allowed.
    if (AMinimum > 0)
        return AMinimum;
    if (APolicy == QSizePolicy::Ignored)
        return 0;
    if (APolicy & QSizePolicy::ShrinkFlag)
        return qMax(AMinimumHint, 0);
    return qMax(AHint, AMinimumHint);
}

// The size AWidget needs at its current width.
QSize Needed(const QWidget& AWidget)
{
    const QSizePolicy policy = AWidget.sizePolicy();
    const QSize hint = AWidget.sizeHint();
    const QSize minimumHint = AWidget.minimumSizeHint();
    const QSize minimum = AWidget.minimumSize();
    QSize needed(
        LeastAlong(policy.horizontalPolicy(), hint.width(), minimumHint.width(), minimum.width()),
        LeastAlong(policy.verticalPolicy(), hint.height(), minimumHint.height(), minimum.height()));
    // Capping by the maximum first means a widget held below its hint by its own maximum is not
    // reported.
    needed = needed.boundedTo(AWidget.maximumSize());
    if (const QLayout* layout = AWidget.layout(); layout && layout->isEnabled()) {
        // The layout's minimum is capped by the maximum too, so a widget with a layout needs at
        // least what the layout cannot do without.
        needed = needed.expandedTo(layout->totalMinimumSize().boundedTo(AWidget.maximumSize()));
        // Heights that follow the width are taken at the widget's current width. Wrapped text that
        // needs more lines at a narrow width is reported when it is cut.
        if (layout->hasHeightForWidth())
            needed.setHeight(
                qMax(needed.height(), layout->totalMinimumHeightForWidth(AWidget.width())));
    } else if (AWidget.hasHeightForWidth()) {
        needed.setHeight(qMax(needed.height(), AWidget.heightForWidth(AWidget.width())));
    }
    return needed;
}

bool InLayout(const QLayout& ALayout, const QWidget* AWidget)
{
    for (int i = 0; i < ALayout.count(); ++i) {
        QLayoutItem* item = ALayout.itemAt(i);
        if (item->widget() == AWidget)
            return true;
        // The search descends into nested layouts, so a widget in an inner box still counts as
        // placed by the outer layout.
        if (const QLayout* inner = item->layout(); inner && InLayout(*inner, AWidget))
            return true;
    }
    return false;
}

// The widget that puts AWidget's layer over the window: the nearest one up the
// tree that its parent's layout does not place.
const QWidget* LayerOf(const QWidget* AWidget, const QWidget& AWindow)
{
    // The walk relies on AWidget being AWindow or lying under it. The window itself comes back
    // only when every step up the chain is placed by a layout.
    for (const QWidget* at = AWidget; at != &AWindow; at = at->parentWidget()) {
        const QLayout* layout = at->parentWidget()->layout();
        if (!layout || !InLayout(*layout, at))
            return at;
    }
    return &AWindow;
}

bool IsControl(const QWidget* AWidget)
{
    // Scroll bars are also sliders. They are excluded first so that a view's own scroll bars never
    // count as controls.
    if (qobject_cast<const QScrollBar*>(AWidget))
        return false;
    return qobject_cast<const QAbstractButton*>(AWidget) || qobject_cast<const QLabel*>(AWidget) ||
           qobject_cast<const QLineEdit*>(AWidget) || qobject_cast<const QComboBox*>(AWidget) ||
           qobject_cast<const QAbstractSpinBox*>(AWidget) ||
           qobject_cast<const QAbstractItemView*>(AWidget) ||
           qobject_cast<const QTextEdit*>(AWidget) ||
           qobject_cast<const QPlainTextEdit*>(AWidget) ||
           qobject_cast<const QAbstractSlider*>(AWidget);
}

// Where AWidget shows in the window: its rectangle cut by every widget it lies in.
QRect ShownRect(const QWidget* AWidget, const QWidget& AWindow)
{
    // In window coordinates, each ancestor's rectangle cuts the widget's. For example, a 100-wide
    // label at x 80 in a 120-wide panel at x 0 shows only 40 wide.
    QRect shown(AWidget->mapTo(&AWindow, QPoint(0, 0)), AWidget->size());
    for (const QWidget* at = AWidget->parentWidget(); at && at != &AWindow; at = at->parentWidget())
        shown &= QRect(at->mapTo(&AWindow, QPoint(0, 0)), at->size());
    return shown & AWindow.rect();
}

struct TControl
{
    const QWidget* Widget;
    const QWidget* Layer;
    QRect Shown;
};

} // namespace

QStringList LayoutFindings(const QWidget& AWindow)
{
    QStringList findings;
    QList<const QWidget*> shown{&AWindow};
    // The window() check leaves out widgets of separate child windows such as dialogs. isVisibleTo
    // keeps those that show when the window shows.
    for (const QWidget* widget : AWindow.findChildren<const QWidget*>())
        if (widget->window() == &AWindow && widget->isVisibleTo(&AWindow))
            shown << widget;

    if (const QScreen* screen = AWindow.screen()) {
        const QSize available = screen->availableGeometry().size();
        if (AWindow.width() > available.width() || AWindow.height() > available.height())
            findings << QStringLiteral("larger than its screen: %1 is %2, the screen %3")
                            .arg(Describe(&AWindow), SizeText(AWindow.size()), SizeText(available));
    }

    QList<TControl> controls;
    for (const QWidget* widget : shown) {
        const QWidget* layer = LayerOf(widget, AWindow);
        // A leaf set in place by hand (an edit's icon, an overlay's cover) has
        // the size its owner gives it; anything a layout places or lays out
        // must have what it needs.
        const bool laidOut = layer != widget || widget->layout();
        if (const QSize needed = Needed(*widget);
            laidOut && (widget->width() < needed.width() || widget->height() < needed.height()))
            findings << QStringLiteral("squeezed: %1 is %2, needs %3")
                            .arg(Describe(widget), SizeText(widget->size()), SizeText(needed));
        if (widget != &AWindow && IsControl(widget)) {
            const QRect rect = ShownRect(widget, AWindow);
            if (!rect.isEmpty())
                controls.append({widget, layer, rect});
        }
    }
    for (qsizetype i = 0; i < controls.size(); ++i)
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            const TControl& a = controls[i];
            const TControl& b = controls[j];
            // Controls in different layers lie over one another by design. A control and its own
            // parts, such as an inner edit, are ancestor and descendant and are skipped.
            if (a.Layer != b.Layer || a.Widget->isAncestorOf(b.Widget) ||
                b.Widget->isAncestorOf(a.Widget))
                continue;
            // The finding gives the size of the shared area. Two 100x30 buttons offset by 80
            // pixels across overlap by 20 x 30.
            const QRect common = a.Shown & b.Shown;
            if (!common.isEmpty())
                findings << QStringLiteral("overlap: %1 and %2 (%3)")
                                .arg(Describe(a.Widget), Describe(b.Widget),
                                     SizeText(common.size()));
        }
    return findings;
}

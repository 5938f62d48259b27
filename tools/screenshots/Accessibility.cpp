/*
 * Walks the accessibility tree of a window, depth first, and returns readable findings. It reports
 * two things: a control that a person uses or reads item by item but that has no name, and an item
 * view whose accessible table or cells reach into model columns the view does not show. Each
 * finding names the control by role, object name, or cell position and owning view. Repeated
 * findings are dropped, so the list can be compared as a whole.
 */
#include "Accessibility.h"

#include <QAccessible>
#include <QListView>
#include <QMetaEnum>
#include <QSet>
#include <QTableView>
#include <QWidget>

namespace {

// What a person uses or reads item by item; each needs a name of its own.
bool NeedsName(const QAccessibleInterface& AControl)
{
    // Anything that takes focus needs a name, whatever its role.
    if (AControl.state().focusable)
        return true;
    switch (AControl.role()) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Link:
    case QAccessible::PageTab:
    case QAccessible::List:
    case QAccessible::ListItem:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::TreeItem:
    case QAccessible::Row:
    case QAccessible::Cell:
    case QAccessible::ColumnHeader:
    case QAccessible::Graphic:
        return true;
    default:
        return false;
    }
}

QString RoleName(QAccessible::Role ARole)
{
    const char* key = QMetaEnum::fromType<QAccessible::Role>().valueToKey(ARole);
    // valueToKey gives null for a role outside the enum, so the number is shown instead.
    return key ? QString::fromLatin1(key) : QString::number(ARole);
}

// The nearest object name up the tree, for items and unnamed widgets.
QString OwnerName(QAccessibleInterface* AControl)
{
    for (QAccessibleInterface* at = AControl; at; at = at->parent()) {
        if (QObject* object = at->object(); object && !object->objectName().isEmpty())
            return object->objectName();
    }
    // No named object up the tree gives "?", so a finding never has an empty owner.
    return QStringLiteral("?");
}

QString Describe(QAccessibleInterface* AControl)
{
    QString text = RoleName(AControl->role());
    // A cell is placed by row and column of the nearest named ancestor, since cells have no object
    // name of their own.
    if (QAccessibleTableCellInterface* cell = AControl->tableCellInterface())
        return text + QStringLiteral(" at row %1, column %2 of '%3'")
                          .arg(cell->rowIndex())
                          .arg(cell->columnIndex())
                          .arg(OwnerName(AControl->parent()));
    QObject* object = AControl->object();
    if (object && !object->objectName().isEmpty())
        return text + QStringLiteral(" '%1'").arg(object->objectName());
    return text + QStringLiteral(" (%1) in '%2'")
                      .arg(QString::fromLatin1(object ? object->metaObject()->className() : "item"),
                           OwnerName(AControl->parent()));
}

// The model columns a table or list does not show: a table's hidden
// sections, every column but its own for a list.
QSet<int> HiddenColumns(const QAccessibleInterface& AView)
{
    QSet<int> hidden;
    const auto* view = qobject_cast<const QAbstractItemView*>(AView.object());
    if (!view || !view->model())
        return hidden;
    const auto* table = qobject_cast<const QTableView*>(view);
    const auto* list = qobject_cast<const QListView*>(view);
    // For example, a list showing column 0 of a three-column model yields {1, 2}.
    for (int column = 0; column < view->model()->columnCount(); ++column)
        if ((table && table->isColumnHidden(column)) || (list && column != list->modelColumn()))
            hidden.insert(column);
    return hidden;
}

void Walk(QAccessibleInterface* AControl, QStringList& AFindings)
{
    if (!AControl || !AControl->isValid())
        return;
    // A name of only spaces counts as no name.
    if (NeedsName(*AControl) && AControl->text(QAccessible::Name).trimmed().isEmpty())
        AFindings << QStringLiteral("no name: ") + Describe(AControl);

    // A view shows some of its model's columns; the others must not reach a
    // screen reader, neither as header cells nor as cells or items.
    const QSet<int> hidden = HiddenColumns(*AControl);
    QSet<int> exposed;
    if (!hidden.isEmpty()) {
        const QAbstractItemModel* model =
            static_cast<QAbstractItemView*>(AControl->object())->model();
        // If the table reports more columns than the view shows, every hidden column is taken as
        // exposed. For example, 5 model columns with 2 hidden leave 3 shown; a table reporting 4
        // marks both hidden columns.
        if (const QAccessibleTableInterface* table = AControl->tableInterface();
            table && table->columnCount() > model->columnCount() - hidden.size())
            exposed = hidden;
    }
    for (int i = 0; i < AControl->childCount(); ++i) {
        QAccessibleInterface* child = AControl->child(i);
        if (!child)
            continue;
        // Counted whether or not the cell would be said to be visible.
        if (const QAccessibleTableCellInterface* cell = child->tableCellInterface();
            cell && hidden.contains(cell->columnIndex()))
            exposed.insert(cell->columnIndex());
        // Invisible children are not walked, but their cells were already counted above.
        if (!child->state().invisible)
            Walk(child, AFindings);
    }
    if (!exposed.isEmpty()) {
        const QAbstractItemModel* model =
            static_cast<QAbstractItemView*>(AControl->object())->model();
        QStringList captions;
        for (const int column : exposed)
            captions << model->headerData(column, Qt::Horizontal).toString();
        // QSet has no fixed order, so captions are sorted to keep the finding's text stable
        // between runs.
        captions.sort();
        AFindings << QStringLiteral("hidden columns exposed (%1): %2")
                         .arg(captions.join(QStringLiteral(", ")), Describe(AControl));
    }
}

} // namespace

QStringList AccessibilityFindings(QWidget& AWindow)
{
    QStringList findings;
    Walk(QAccessible::queryAccessibleInterface(&AWindow), findings);
    // A control reached by more than one path is reported once.
    findings.removeDuplicates();
    return findings;
}

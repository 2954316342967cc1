/*
 * Turns a table into one stop of a scrolling page: Tab leaves it, and each move of the current
 * cell scrolls the nearest enclosing scroll area that holds the table until the cell shows.
 */
#include "recording/ui/table_focus.h"

#include <QItemSelectionModel>
#include <QScrollArea>
#include <QTableView>

namespace taktora {

namespace {

void bringIntoView(QTableView* table, const QModelIndex& index) {
    // Only while the table has focus, so a current cell set from code does not move the page.
    if (!index.isValid() || !table->hasFocus())
        return;
    for (QWidget* w = table->parentWidget(); w; w = w->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(w);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(table))
            continue;
        const QRect cell = table->visualRect(index);
        const QPoint centre = table->viewport()->mapTo(area->widget(), cell.center());
        // Margins of half the cell plus 8 pixels around its centre keep the whole cell and a small
        // border in view.
        area->ensureVisible(centre.x(), centre.y(), cell.width() / 2 + 8, cell.height() / 2 + 8);
        return;
    }
}

} // namespace

void makePageTable(QTableView* table) {
    table->setTabKeyNavigation(false);
    // Call after setModel: the selection model comes with the model.
    if (QItemSelectionModel* selection = table->selectionModel())
        QObject::connect(selection, &QItemSelectionModel::currentChanged, table,
                         [table](const QModelIndex& current) { bringIntoView(table, current); });
}

} // namespace taktora

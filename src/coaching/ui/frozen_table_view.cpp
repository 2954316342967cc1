/*
 * Shows a table view with an overlay QTableView that displays only column 0, so the first column
 * stays in place while the rest scroll sideways. Both views share the model and the selection
 * model, their vertical scroll bars are linked both ways, and row heights and the first column's
 * width are copied from the main view. The overlay's column hiding is reapplied on model resets,
 * layout changes and inserted columns, and the overlay is repositioned on resizes. Clicks on the
 * overlay are re-emitted as the main view's clicked signal, and moveCursor scrolls so a cell
 * reached by moving left is not left under the overlay.
 */
#include "coaching/ui/frozen_table_view.h"

#include <QHeaderView>
#include <QScrollBar>

namespace taktora {

// The overlay takes no focus and shows no scroll bars; the main view owns keyboard input and
// scrolling.
FrozenTableView::FrozenTableView(QWidget* parent) : QTableView(parent), m_frozen(new QTableView(this)) {
    m_frozen->setObjectName(QStringLiteral("frozenColumn"));
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->verticalHeader()->hide();
    m_frozen->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollMode(ScrollPerPixel);
    m_frozen->setHorizontalScrollMode(ScrollPerPixel);
    m_frozen->setSelectionBehavior(SelectRows);
    m_frozen->setEditTriggers(NoEditTriggers);
    // Screen readers read the main view, which has every column.
    m_frozen->setAccessibleName(QString());
    // Puts the main viewport below the overlay in stacking order, so the overlay paints on top.
    viewport()->stackUnder(m_frozen);

    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    // Only a resize of section 0 matters to the overlay, which must copy the width and be placed
    // again.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (section == 0) {
            m_frozen->setColumnWidth(0, size);
            placeFrozen();
        }
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) { m_frozen->setRowHeight(section, size); });
    // Linking both directions keeps the bars in step. setValue with an unchanged value emits
    // nothing, so the mutual updates stop.
    connect(m_frozen->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_frozen->verticalScrollBar(),
            &QAbstractSlider::setValue);
    // A click on the overlay sets the main view's current index, gives it focus and re-emits
    // clicked, so listeners on the main view also see overlay clicks.
    connect(m_frozen, &QTableView::clicked, this, [this](const QModelIndex& index) {
        setCurrentIndex(index);
        setFocus(Qt::MouseFocusReason);
        Q_EMIT clicked(index);
    });
}

// Sharing the selection model keeps row highlights identical in both views. The model's signals
// reapply the column hiding whenever its shape may change.
void FrozenTableView::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    m_frozen->setModel(model);
    m_frozen->horizontalHeader()->setDefaultAlignment(horizontalHeader()->defaultAlignment());
    m_frozen->setSelectionModel(selectionModel());
    m_frozen->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    if (model) {
        connect(model, &QAbstractItemModel::modelReset, this, &FrozenTableView::showOnlyFirstColumn);
        connect(model, &QAbstractItemModel::layoutChanged, this, &FrozenTableView::showOnlyFirstColumn);
        connect(model, &QAbstractItemModel::columnsInserted, this, &FrozenTableView::showOnlyFirstColumn);
    }
    showOnlyFirstColumn();
}

void FrozenTableView::showOnlyFirstColumn() {
    QAbstractItemModel* m = model();
    if (!m)
        return;
    // The two views must look like one table.
    m_frozen->setShowGrid(showGrid());
    m_frozen->setAlternatingRowColors(alternatingRowColors());
    m_frozen->setWordWrap(wordWrap());
    m_frozen->setTextElideMode(textElideMode());
    m_frozen->setMouseTracking(hasMouseTracking());
    // Hides every column except 0. Newly added columns arrive visible, which is why this runs
    // again on resets and insertions.
    for (int col = 1; col < m->columnCount(); ++col)
        m_frozen->setColumnHidden(col, true);
    m_frozen->setColumnHidden(0, false);
    m_frozen->setColumnWidth(0, columnWidth(0));
    m_frozen->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    placeFrozen();
}

// Placed to the right of the vertical header when that header shows, inside the frame, and tall
// enough to cover both the horizontal header and the viewport.
void FrozenTableView::placeFrozen() {
    const int left = verticalHeader()->isVisible() ? verticalHeader()->width() : 0;
    m_frozen->setGeometry(left + frameWidth(), frameWidth(), columnWidth(0),
                          viewport()->height() + horizontalHeader()->height());
}

void FrozenTableView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    placeFrozen();
}

// When moving left lands on a cell whose left edge is under the overlay, the scroll bar moves by
// the overlap. Example: overlay width 110 and cell at x 40 give a shift of -70.
QModelIndex FrozenTableView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
    // A cell moved to by keyboard must not end up under the frozen column.
    if (cursorAction == MoveLeft && current.column() > 0 &&
        visualRect(current).topLeft().x() < m_frozen->columnWidth(0)) {
        const int shift = visualRect(current).topLeft().x() - m_frozen->columnWidth(0);
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + shift);
    }
    return current;
}

// An invalid index is not passed on.
void FrozenTableView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (index.column() > 0)
        QTableView::scrollTo(index, hint);
    else if (index.isValid())
        QTableView::scrollTo(model()->index(index.row(), 0), hint);
}

} // namespace taktora

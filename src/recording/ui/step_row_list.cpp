/*
 * Keeps one StepRow per step in a vertical layout and reuses rows by position. setSteps trims or
 * appends rows, threads each new row into the Tab chain after the anchor, and re-feeds only the
 * rows whose list entry changed. Dragging runs through the event filter on every row's drag
 * handle. A left press on a draggable handle records the dragged id, moves call dragTo and
 * scrollNearEdges, and the release emits dropped when the drop rule accepted a target. m_draggable
 * runs parallel to m_rows and, together with m_locked, decides whether a handle can start a drag.
 */
#include "recording/ui/step_row_list.h"

#include "recording/recording_actions.h"
#include "recording/ui/step_row.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace taktora {

namespace {

// Skips widgets that take no focus. The loop stops when it comes back to `widget`, so a chain
// without another focusable widget still ends.
QWidget* nextFocusable(QWidget* widget) {
    QWidget* next = widget->nextInFocusChain();
    while (next != widget && next->focusPolicy() == Qt::NoFocus)
        next = next->nextInFocusChain();
    return next;
}

} // namespace

StepRowList::StepRowList(ShellServices& services, QWidget* parent) : QWidget(parent), m_services(services) {
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(6);
}

// Rows go from the back, so rows keep their positions: with 5 rows and 3 steps, rows 3 and 4 are
// deleted and rows 0–2 keep their widgets, including a name being typed.
void StepRowList::setSteps(const StepList& steps) {
    while (m_rows.size() > steps.size()) {
        delete m_rows.back();
        m_rows.pop_back();
    }
    // Shortened with the rows, so each remaining entry still belongs to the row at its position.
    m_shown.resize(m_rows.size());
    while (m_rows.size() < steps.size()) {
        auto* row = new StepRow(m_services, this);
        // The list filters the handle's mouse events itself; all drag logic is in eventFilter
        // below.
        row->dragHandle()->installEventFilter(this);
        // A row added while the list is locked starts with delete off, like the rows already
        // there.
        row->setDeleteEnabled(!m_locked);
        m_layout->addWidget(row);
        // The first row follows the tab anchor, or nothing when none is set; every later row
        // follows the last control of the row above it.
        QWidget* before = m_rows.empty() ? m_tabAnchor : m_rows.back()->focusOrder().constLast();
        for (QWidget* control : row->focusOrder()) {
            // Rows built with the view are in place already; moving each would cost
            // a walk along the window's whole focus chain.
            if (before && nextFocusable(before) != control)
                QWidget::setTabOrder(before, control);
            before = control;
        }
        m_rows.push_back(row);
        // Emitted before the loop below calls setStep, so listeners see the row before it holds
        // its step.
        Q_EMIT rowAdded(row);
    }
    // Only new positions get false here; existing entries are recomputed below when their record
    // changed.
    m_draggable.resize(steps.size(), false);
    m_shown.resize(steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Live results share unchanged records: a row whose step is the same record stays as it is.
        if (m_shown[i] == steps[i])
            continue;
        m_shown[i] = steps[i];
        const Step& s = *steps[i];
        // The row's index in the list is its position; nr comes from the record.
        m_rows[i]->setStep(s.id, s.nr, int(i), s.name);
        // A step holding times keeps its place.
        m_draggable[i] = !holdsCurrentTimes(s);
        m_rows[i]->setDraggable(m_draggable[i] && !m_locked);
    }
}

// Unlocking reapplies m_draggable, so a step that holds times stays fixed after the run.
void StepRowList::setLocked(bool locked) {
    if (locked == m_locked)
        return;
    m_locked = locked;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        m_rows[i]->setDraggable(m_draggable[i] && !locked);
        m_rows[i]->setDeleteEnabled(!locked);
    }
}

void StepRowList::retranslate() {
    for (StepRow* row : m_rows)
        row->retranslate();
}

// Linear search; returns the first row with that id, or null when no row shows it.
StepRow* StepRowList::rowFor(Id id) const {
    for (StepRow* row : m_rows) {
        if (row->stepId() == id)
            return row;
    }
    return nullptr;
}

bool StepRowList::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint global = mouse->globalPosition().toPoint();
    // A left press on the handle of a draggable row, while unlocked, starts a drag and is
    // consumed. Presses on a fixed or locked handle pass through to the handle.
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        for (std::size_t i = 0; i < m_rows.size(); ++i) {
            if (m_rows[i]->dragHandle() == watched && m_draggable[i] && !m_locked) {
                m_dragged = m_rows[i]->stepId();
                m_rows[i]->dragHandle()->setCursor(Qt::ClosedHandCursor);
                return true;
            }
        }
        return false;
    }
    // Moves and releases with no drag in progress pass through untouched.
    if (!m_dragged)
        return false;
    // The else branch covers any release, and also a press of another button during a drag; both
    // end the drag, but only a left release drops.
    if (type == QEvent::MouseMove) {
        dragTo(global);
        scrollNearEdges(global);
    } else {
        // The target is refreshed at the release point, so the drop goes where the button came up,
        // not where the last move was.
        dragTo(global);
        endDrag(mouse->button() == Qt::LeftButton);
    }
    return true;
}

// Each row maps the global point into its own rect. A point in the 6 px spacing or outside all
// rows gives no target, and every highlight is cleared.
void StepRowList::dragTo(const QPoint& globalPos) {
    Id target = 0;
    for (StepRow* row : m_rows) {
        if (row->rect().contains(row->mapFromGlobal(globalPos))) {
            target = row->stepId();
            break;
        }
    }
    // With no rule set, any row under the pointer is a target, the dragged row included.
    if (target && m_canDrop && !m_canDrop(m_dragged, target))
        target = 0;
    m_target = target;
    for (StepRow* row : m_rows)
        row->setDropTarget(target && row->stepId() == target);
}

// Drag state is cleared before dropped is emitted, so a slot sees draggedStep() and dropTarget()
// as 0.
void StepRowList::endDrag(bool drop) {
    const Id dragged = m_dragged;
    const Id target = m_target;
    m_dragged = 0;
    m_target = 0;
    for (StepRow* row : m_rows) {
        row->setDropTarget(false);
        if (row->dragHandle()->isEnabled())
            row->dragHandle()->setCursor(Qt::OpenHandCursor);
    }
    if (drop && dragged && target)
        Q_EMIT dropped(dragged, target);
}

// Measured in window coordinates. Within 80 px of the window's top or bottom, each move shifts the
// bar by 10 px. In a 700 px window, y=50 scrolls up and y=650 (above 620) scrolls down. A pointer
// held still does not scroll.
void StepRowList::scrollNearEdges(const QPoint& globalPos) {
    QScrollArea* area = scrollArea();
    if (!area)
        return;
    const QPoint inWindow = window()->mapFromGlobal(globalPos);
    QScrollBar* bar = area->verticalScrollBar();
    if (inWindow.y() < kEdgeScrollZone)
        bar->setValue(bar->value() - kEdgeScrollStep);
    else if (inWindow.y() > window()->height() - kEdgeScrollZone)
        bar->setValue(bar->value() + kEdgeScrollStep);
}

// Nearest QScrollArea ancestor; with none, edge scrolling does nothing.
QScrollArea* StepRowList::scrollArea() const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(w))
            return area;
    }
    return nullptr;
}

} // namespace taktora

// Pointer and keyboard of the canvas.
#include "workflow/canvas_geometry.h"
#include "workflow/ui/block_card_item.h"
#include "workflow/ui/canvas_button_item.h"
#include "workflow/ui/flow_canvas.h"
#include "workflow/workflow_document.h"

#include <QAccessible>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace taktora::workflow {
namespace {

// Keyboard steps are fractions of the canvas; on an 800-wide canvas a step is 8 pixels, or 40 with
// Shift.
constexpr double kStep = 0.01;
constexpr double kBigStep = 0.05;
// A dragged card is lifted above the other cards, which finishDrag puts back at 1, and above the
// arrows at 0.
constexpr double kDraggedZ = 10;

// The card under a point, also where a waste dot or the link symbol lies on it.
BlockCardItem* cardOf(QGraphicsItem* item) {
    for (; item; item = item->parentItem()) {
        // A hit on a button gives no card, so the press reaches the button instead of starting a
        // drag.
        if (dynamic_cast<CanvasButtonItem*>(item))
            return nullptr;
        if (auto* c = dynamic_cast<BlockCardItem*>(item))
            return c;
    }
    return nullptr;
}

} // namespace

void FlowCanvas::mousePressEvent(QMouseEvent* event) {
    BlockCardItem* c =
        event->button() == Qt::LeftButton ? cardOf(itemAt(event->position().toPoint())) : nullptr;
    if (!c) {
        QGraphicsView::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    setCurrentBlock(c->id());
    // The start position is kept so that finishDrag can store the whole drag as one move, from
    // here to its end.
    m_dragFrom = m_doc.canvas().position(c->id()).value_or(QPointF());
    m_doc.canvas().beginDrag(c->id(), mapToScene(event->position().toPoint()), canvasSize());
    c->setZValue(kDraggedZ);
    c->setCursor(Qt::ClosedHandCursor);
    event->accept();
}

void FlowCanvas::mouseMoveEvent(QMouseEvent* event) {
    const auto dragged = m_doc.canvas().dragged();
    if (!dragged) {
        QGraphicsView::mouseMoveEvent(event);
        return;
    }
    // Only when dragTo reports a change are the card and its own arrows re-placed, rather than the
    // whole canvas.
    if (m_doc.canvas().dragTo(mapToScene(event->position().toPoint()), canvasSize())) {
        placeCard(*dragged);
        placeArrowsOf(*dragged);
    }
    event->accept();
}

void FlowCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_doc.canvas().dragged()) {
        QGraphicsView::mouseReleaseEvent(event);
        return;
    }
    finishDrag();
    event->accept();
}

void FlowCanvas::leaveEvent(QEvent* event) {
    // Leaving the view ends any drag, so that a card is not left held; with no drag this does
    // nothing.
    finishDrag();
    QGraphicsView::leaveEvent(event);
}

void FlowCanvas::finishDrag() {
    const auto dragged = m_doc.canvas().dragged();
    if (!dragged)
        return;
    if (BlockCardItem* c = card(*dragged)) {
        c->setZValue(1);
        c->setCursor(Qt::OpenHandCursor);
    }
    // The whole drag is one edit: only where it ends is stored.
    if (const auto stored = m_doc.canvas().endDrag())
        m_doc.storePosition(stored->first, m_dragFrom, stored->second, WorkflowDocument::Move::Drag);
}

void FlowCanvas::setCurrentBlock(std::optional<Id> block) {
    // An id without a card becomes no selection.
    if (block && !m_cards.count(*block))
        block.reset();
    if (m_current)
        if (BlockCardItem* old = card(*m_current))
            old->setCurrent(false);
    m_current = block;
    // The highlight shows only while the view has focus; the card exists here because of the check
    // above.
    if (m_current && hasFocus())
        card(*m_current)->setCurrent(true);
    describe();
}

void FlowCanvas::describe() {
    const auto& tr = m_texts.translate;
    setAccessibleName(tr(QStringLiteral("canvas.label")));
    QString selected = tr(QStringLiteral("canvas.empty"));
    if (m_current)
        if (const BlockCardItem* c = card(*m_current))
            selected = m_texts.translateWith(QStringLiteral("canvas.selected"),
                                             {{QStringLiteral("block"), c->content().spoken()}});
    // The description is the selection followed by the hint; the change is announced only while
    // the view has focus.
    setAccessibleDescription(selected + QStringLiteral(". ") + tr(QStringLiteral("canvas.hint")));
    if (hasFocus()) {
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

bool FlowCanvas::focusNextPrevChild(bool next) {
    const auto& blocks = m_doc.blocks();
    if (hasFocus() && !blocks.empty() && m_current) {
        size_t at = 0;
        // If the current block is not in the list, at ends equal to the size and both branches
        // below fail, so the default focus move happens.
        while (at < blocks.size() && blocks[at].id != *m_current)
            ++at;
        // Past the first or the last block, Tab leaves the canvas.
        if (next && at + 1 < blocks.size()) {
            setCurrentBlock(blocks[at + 1].id);
            return true;
        }
        // Going back needs at > 0; at < size rules out a current block that was not found.
        if (!next && at > 0 && at < blocks.size()) {
            setCurrentBlock(blocks[at - 1].id);
            return true;
        }
    }
    // Past either end, or with nothing selected, focus leaves the canvas.
    return QGraphicsView::focusNextPrevChild(next);
}

void FlowCanvas::focusInEvent(QFocusEvent* event) {
    QGraphicsView::focusInEvent(event);
    // Tab enters at the first block, Shift+Tab at the last.
    const auto& blocks = m_doc.blocks();
    // Backtab selects the last block; Tab, or focus without a selection, selects the first;
    // otherwise the current selection is set again to restore its highlight.
    if (!blocks.empty() && event->reason() == Qt::BacktabFocusReason)
        setCurrentBlock(blocks.back().id);
    else if (!blocks.empty() && (event->reason() == Qt::TabFocusReason || !m_current))
        setCurrentBlock(blocks.front().id);
    else
        setCurrentBlock(m_current);
}

void FlowCanvas::focusOutEvent(QFocusEvent* event) {
    QGraphicsView::focusOutEvent(event);
    // Only the highlight is cleared; m_current stays for when focus returns.
    if (m_current)
        if (BlockCardItem* c = card(*m_current))
            c->setCurrent(false);
}

void FlowCanvas::nudgeCurrent(const QPointF& delta) {
    if (!m_current)
        return;
    const QPointF from = m_doc.canvas().position(*m_current).value_or(QPointF());
    // Nothing is stored when nudge gives no position or the same one, so a move that does nothing
    // does not become an edit.
    if (const auto at = m_doc.canvas().nudge(*m_current, delta); at && *at != from) {
        placeCard(*m_current);
        placeArrowsOf(*m_current);
        m_doc.storePosition(*m_current, from, *at, WorkflowDocument::Move::Keyboard);
    }
}

void FlowCanvas::keyPressEvent(QKeyEvent* event) {
    // Shift switches to the larger step.
    const double step = event->modifiers() & Qt::ShiftModifier ? kBigStep : kStep;
    switch (event->key()) {
    case Qt::Key_Left:
        nudgeCurrent({-step, 0});
        break;
    case Qt::Key_Right:
        nudgeCurrent({step, 0});
        break;
    case Qt::Key_Up:
        nudgeCurrent({0, -step});
        break;
    case Qt::Key_Down:
        nudgeCurrent({0, step});
        break;
    case Qt::Key_Delete:
    // Backspace removes the block just as Delete does.
    case Qt::Key_Backspace:
        if (m_current)
            Q_EMIT removeRequested(*m_current);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_current)
            Q_EMIT editRequested(*m_current);
        break;
    default:
        // Keys not handled here go to the view and return without being accepted here.
        QGraphicsView::keyPressEvent(event);
        return;
    }
    event->accept();
}

} // namespace taktora::workflow

/*
 * Tracks one pointer gesture through three states: idle, pressed and dragging. press records the
 * start point unless canStart refuses. move turns a press into a drag once the pointer is
 * threshold pixels away, calling started once and then moved on that and each later move. release
 * calls ended only if a drag began. mouseEvent maps Qt mouse events onto these calls.
 */
#include "analysis/ui/pointer_drag.h"

#include <QLineF>
#include <QMouseEvent>

namespace taktora::analysis {

PointerDrag::PointerDrag(double threshold, Handlers handlers)
    : m_threshold(threshold), m_handlers(std::move(handlers)) {}

bool PointerDrag::press(const QPoint& globalPos) {
    // Without a canStart handler, every press is taken.
    if (m_handlers.canStart && !m_handlers.canStart())
        return false;
    m_pressed = true;
    m_dragging = false;
    m_pressAt = globalPos;
    return true;
}

void PointerDrag::move(const QPoint& globalPos) {
    if (!m_pressed)
        return;
    // The distance is a straight line: with a threshold of 10, a move of 6 right and 8 down
    // (length 10) starts the drag.
    if (!m_dragging && QLineF(m_pressAt, globalPos).length() >= m_threshold) {
        m_dragging = true;
        m_handlers.started();
    }
    if (m_dragging)
        m_handlers.moved(globalPos);
}

void PointerDrag::release(const QPoint& globalPos) {
    // Both flags are cleared before ended runs, so the handler sees an idle tracker.
    const bool dragging = m_dragging;
    m_pressed = m_dragging = false;
    if (dragging)
        m_handlers.ended(globalPos);
}

bool PointerDrag::mouseEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        return mouse->button() == Qt::LeftButton && press(mouse->globalPosition().toPoint());
    }
    case QEvent::MouseMove:
        move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        // Moves count as taken only while a press is held, so plain hovering passes through.
        return m_pressed;
    case QEvent::MouseButtonRelease:
        if (!m_pressed)
            return false;
        release(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    default:
        return false;
    }
}

} // namespace taktora::analysis

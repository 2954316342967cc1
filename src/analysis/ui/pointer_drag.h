#pragma once
#include <functional>
#include <QPoint>

class QEvent;

namespace taktora::analysis {

// A pointer press that becomes a drag only after the pointer has moved
// `threshold` pixels, so a click never moves anything. Fed by a frame's own
// mouse events and by those of its handle.
class PointerDrag {
public:
    struct Handlers {
        std::function<bool()> canStart; // e.g. only in edit mode
        std::function<void()> started;
        std::function<void(const QPoint& globalPos)> moved;
        std::function<void(const QPoint& globalPos)> ended;
    };

    PointerDrag(double threshold, Handlers handlers);

    // Whether the press was taken.
    bool press(const QPoint& globalPos);
    void move(const QPoint& globalPos);
    void release(const QPoint& globalPos);
    bool pressed() const { return m_pressed; }
    // Forgets a press without ending a drag (edit mode left).
    void cancel() { m_pressed = m_dragging = false; }

    // A mouse press (left button), move or release; true when it was taken.
    bool mouseEvent(QEvent* event);

private:
    double m_threshold;
    Handlers m_handlers;
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressAt;
};

} // namespace taktora::analysis

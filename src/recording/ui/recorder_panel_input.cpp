// The recorder panel's input: its buttons, taps on the open area and the pedal keys.
#include "app/services.h"
#include "recording/ui/recorder_panel.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace taktora {

// Does nothing unless the recorder can start. An exception from start is shown as an error toast
// and leaves started false, so the recorder stays idle. Focus moves to the panel only after a
// successful start, so the pedal keys reach keyPressEvent from the first tap.
void RecorderPanel::pressGo() {
    if (!m_recorder.canStart())
        return;
    m_services.haptic(Haptic::Heavy);
    bool started = false;
    try {
        started = m_recorder.start();
    } catch (const std::exception& e) {
        m_services.toast(QString::fromUtf8(e.what()), ToastKind::Error);
    }
    if (started)
        setFocus(Qt::OtherFocusReason);
}

void RecorderPanel::tap() {
    // Both counts are read before the tap, so comparing them afterwards tells what this tap did.
    const std::size_t completedBefore = m_recorder.completedCycles().size();
    const int plannedBefore = m_recorder.cycleCount();
    if (!m_recorder.tap())
        return;
    // Only an accepted tap restarts the light-up timer; a refused tap returns above and leaves the
    // light-up alone.
    m_flash.start();
    // A completed cycle is celebrated, except the planned last one the run simply goes on from.
    const bool cycleDone = m_recorder.completedCycles().size() > completedBefore;
    // If a tap completes cycle 3 and the count stays at 3, the result is Success. If the count
    // grows to 4, the result is Medium.
    const bool extended = m_recorder.cycleCount() > plannedBefore;
    m_services.haptic(cycleDone && !extended ? Haptic::Success : Haptic::Medium);
    update();
}

// Resume is reached only through the isRecording check, so a paused run must still report
// isRecording for this to resume it.
void RecorderPanel::togglePause() {
    if (!m_recorder.isRecording())
        return;
    m_services.haptic(Haptic::Selection);
    if (m_recorder.isPaused())
        m_recorder.resume();
    else
        m_recorder.pause();
}

void RecorderPanel::pressStop() {
    if (!m_recorder.isRecording())
        return;
    m_services.haptic(Haptic::Warning);
    m_recorder.stop();
}

// There is no state guard here; the recorder's softReset decides what a reset means in each state.
void RecorderPanel::pressReset() {
    m_services.haptic(Haptic::Warning);
    m_recorder.softReset();
}

void RecorderPanel::pressAgain() {
    m_recorder.again();
}

// Focus comes first, so pedal keys work after any click. The event is accepted even when no tap is
// made, so presses never pass to the parent.
void RecorderPanel::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (m_recorder.state() == RecorderState::Recording)
        tap();
    event->accept();
}

void RecorderPanel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_PageDown:
        // A held pedal must not tap again and again.
        if (m_recorder.isRecording()) {
            if (!event->isAutoRepeat())
                tap();
            event->accept();
            return;
        }
        break;
    case Qt::Key_P:
        // Only a bare P pauses, so shortcuts with modifiers such as Ctrl+P pass on.
        if (m_recorder.isRecording() && event->modifiers() == Qt::NoModifier) {
            if (!event->isAutoRepeat())
                togglePause();
            // Auto-repeated presses are still accepted, so a held key does not reach the parent
            // either.
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

} // namespace taktora

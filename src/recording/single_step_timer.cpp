#include "recording/single_step_timer.h"

namespace taktora {

namespace {
constexpr int kFrameMs = 16;
}

SingleStepTimer::SingleStepTimer(QObject* parent) : QObject(parent) {
    m_frame.setTimerType(Qt::PreciseTimer);
    m_frame.setInterval(kFrameMs);
    connect(&m_frame, &QTimer::timeout, this, [this] { Q_EMIT tick(m_step, elapsedMs()); });
}

void SingleStepTimer::setClock(MonotonicClock clock) {
    m_clock = clock ? std::move(clock) : MonotonicClock(steadyClockMs);
}

double SingleStepTimer::elapsedMs() const {
    return m_step ? m_clock() - m_start : 0;
}

bool SingleStepTimer::start(Id stepId) {
    if (m_step || stepId == 0)
        return false;
    m_step = stepId;
    m_start = m_clock();
    m_frame.start();
    Q_EMIT measuringChanged(m_step);
    Q_EMIT tick(m_step, 0);
    return true;
}

std::optional<double> SingleStepTimer::stop() {
    if (!m_step)
        return std::nullopt;
    const double elapsed = elapsedMs();
    m_step = 0;
    m_frame.stop();
    Q_EMIT measuringChanged(0);
    return elapsed;
}

void SingleStepTimer::cancel() {
    if (!m_step)
        return;
    m_step = 0;
    m_frame.stop();
    Q_EMIT measuringChanged(0);
}

} // namespace taktora

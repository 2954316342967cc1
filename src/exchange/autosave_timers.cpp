#include "exchange/autosave_timers.h"

#include <QTimer>

namespace taktora::exchange {

QtAutosaveTimers::QtAutosaveTimers() = default;
QtAutosaveTimers::~QtAutosaveTimers() = default;

void QtAutosaveTimers::start(Id sessionId, int ms, std::function<void()> fire) {
    std::unique_ptr<QTimer>& timer = m_timers[sessionId];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        timer->setSingleShot(true);
    }
    // A restart replaces the action, so one timeout runs exactly one save.
    timer->disconnect();
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(), std::move(fire));
    timer->start(ms);
}

void QtAutosaveTimers::stop(Id sessionId) {
    if (const auto it = m_timers.find(sessionId); it != m_timers.end())
        it->second->stop();
}

bool QtAutosaveTimers::isActive(Id sessionId) const {
    const auto it = m_timers.find(sessionId);
    return it != m_timers.end() && it->second->isActive();
}

} // namespace taktora::exchange

#pragma once
#include "store/records.h"

#include <functional>
#include <map>
#include <memory>

class QTimer;

namespace taktora::exchange {

// One restartable single-shot timer per session: the quiet periods of the
// automatic save. Tests put a fake clock behind it.
class AutosaveTimers {
public:
    virtual ~AutosaveTimers() = default;
    // (Re)starts the session's timer; `fire` runs once when it ends.
    virtual void start(Id sessionId, int ms, std::function<void()> fire) = 0;
    virtual void stop(Id sessionId) = 0;
    virtual bool isActive(Id sessionId) const = 0;
};

// Qt timers on the thread that creates them.
class QtAutosaveTimers : public AutosaveTimers {
public:
    QtAutosaveTimers();
    ~QtAutosaveTimers() override;
    void start(Id sessionId, int ms, std::function<void()> fire) override;
    void stop(Id sessionId) override;
    bool isActive(Id sessionId) const override;

private:
    std::map<Id, std::unique_ptr<QTimer>> m_timers;
};

} // namespace taktora::exchange

#pragma once
#include "recording/recorder.h"
#include "store/records.h"

#include <optional>
#include <QObject>
#include <QTimer>

namespace taktora {

// "Measure" on one step: a stopwatch for at most one step at a time, on the
// same monotonic clock as the recorder, ticking once per frame while it runs.
class SingleStepTimer : public QObject {
    Q_OBJECT
public:
    explicit SingleStepTimer(QObject* parent = nullptr);

    void setClock(MonotonicClock clock);

    bool isMeasuring() const { return m_step != 0; }
    // The step being measured; 0 when none is.
    Id stepId() const { return m_step; }
    double elapsedMs() const;
    // The frame refresh runs only while a step is measured.
    bool isTicking() const { return m_frame.isActive(); }

    // False (and nothing changes) while another step is measured.
    bool start(Id stepId);
    // Ends the measurement and returns its duration; nothing while none runs.
    std::optional<double> stop();
    // Ends the measurement and discards it.
    void cancel();

Q_SIGNALS:
    void tick(taktora::Id stepId, double elapsedMs);
    // Started, stopped or cancelled.
    void measuringChanged(taktora::Id stepId);

private:
    MonotonicClock m_clock = steadyClockMs;
    QTimer m_frame;
    Id m_step = 0;
    double m_start = 0;
};

} // namespace taktora

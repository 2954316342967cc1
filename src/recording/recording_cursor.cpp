#include "recording/recording_cursor.h"

namespace taktora {

void RecordingCursor::setCurrentCycle(int cycle) {
    if (cycle == currentCycle_)
        return;
    currentCycle_ = cycle;
    Q_EMIT currentCycleChanged(cycle);
}

void RecordingCursor::setActiveStepIndex(int index) {
    if (index == activeStepIndex_)
        return;
    activeStepIndex_ = index;
    Q_EMIT activeStepIndexChanged(index);
}

void RecordingCursor::setTotalCycles(int cycles) {
    if (cycles == totalCycles_)
        return;
    totalCycles_ = cycles;
    Q_EMIT totalCyclesChanged(cycles);
}

} // namespace taktora

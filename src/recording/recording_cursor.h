#pragma once
#include <QObject>

namespace taktora {

// Which cycle the recording view has selected, the step last timed and how
// many cycles it shows at least. One per application run, shared by all
// sessions, never stored; it keeps its values while the user changes pages.
class RecordingCursor : public QObject {
    Q_OBJECT
public:
    static constexpr int kInitialTotalCycles = 3;

    explicit RecordingCursor(QObject* parent = nullptr) : QObject(parent) {}

    int currentCycle() const { return currentCycle_; }
    int activeStepIndex() const { return activeStepIndex_; }
    int totalCycles() const { return totalCycles_; }

    void setCurrentCycle(int cycle);
    void setActiveStepIndex(int index);
    void setTotalCycles(int cycles);

Q_SIGNALS:
    void currentCycleChanged(int cycle);
    void activeStepIndexChanged(int index);
    void totalCyclesChanged(int cycles);

private:
    int currentCycle_ = 0;
    int activeStepIndex_ = 0;
    int totalCycles_ = kInitialTotalCycles;
};

} // namespace taktora

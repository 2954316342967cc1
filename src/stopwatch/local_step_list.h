#pragma once
#include "store/records.h"

#include <functional>
#include <optional>
#include <QString>
#include <QStringList>
#include <vector>

namespace taktora {

// A step of the stopwatch page, held only while the page is open.
struct LocalStep {
    int id = 0; // unique on the page; never reused
    int nr = 0; // position from 0
    QString name;
    MeasurementList measurements;
};

// The stopwatch page's steps and counts without any widget: steps count S,
// cycles count C, the selected cycle and the recording flag, with the rules
// that keep the step list in line with them. Nothing here is stored.
class LocalStepList {
public:
    static constexpr int kMinSteps = 1;
    static constexpr int kMaxSteps = 20;
    static constexpr int kMinCycles = 3;
    static constexpr int kMaxCycles = 50;
    static constexpr int kDefaultCount = 5;

    // `defaultName(nr)`: the name of an added step without one ("Step {{nr}}").
    explicit LocalStepList(std::function<QString(int nr)> defaultName);

    const std::vector<LocalStep>& steps() const { return m_steps; }
    int stepCount() const { return m_stepCount; }
    int cycleCount() const { return m_cycleCount; }
    int selectedCycle() const { return m_selected; }
    bool isRecording() const { return m_recording; }
    bool hasMeasurements() const;

    // The counter buttons; each refuses to leave its range.
    void setStepCount(int count);
    void setCycleCount(int count);
    void selectCycle(int cycle);
    // The cycle selector's "+": one more cycle, not beyond the maximum.
    void addCycle();

    // One step per name, C empty slots each; S becomes the number of names.
    void applyTemplate(const QStringList& names);
    void renameStep(int id, const QString& name);
    // Removes the step, numbers the rest from 0 and lowers S by one (not below 1).
    void deleteStep(int id);
    // The add-step line: the trimmed text or the default name; refused at the maximum.
    bool addStep(const QString& text);
    // A single measurement of one step lands in the selected cycle's slot.
    void storeSingleTime(int id, double ms);

    // Recorder events.
    void setupChanged(int steps, int cycles);
    void recordingStarted(int steps);
    void stepDone(int cycle, int step, double ms);
    void completed();
    // "Reset clock" turns the flag off; "Reset all" also empties every slot and selects cycle 0.
    void resetClock();
    void resetAll();

private:
    void adjust(bool cyclesChanged);
    void appendDefaultStep();
    void renumber();
    static void growTo(MeasurementList& list, int size);

    std::function<QString(int)> m_defaultName;
    std::vector<LocalStep> m_steps;
    int m_nextId = 1;
    int m_stepCount = kDefaultCount;
    int m_cycleCount = kDefaultCount;
    int m_selected = 0;
    bool m_recording = false;
};

} // namespace taktora

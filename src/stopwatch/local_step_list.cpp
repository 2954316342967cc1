/*
 * Holds the stopwatch page's steps, each with one optional measurement per cycle slot, together
 * with S, C, the selected cycle and the recording flag. Counter changes, templates and added steps
 * are refused while recording. Recorder events instead clamp or pad. After a count changes, adjust
 * brings the list back in line with S and C. Step ids come from a counter that only grows, so a
 * deleted id is never handed out again.
 */
#include "stopwatch/local_step_list.h"

#include <algorithm>

namespace taktora {

LocalStepList::LocalStepList(std::function<QString(int nr)> defaultName)
    : m_defaultName(std::move(defaultName)) {
    // The page starts with the stored default names, which every language displays as its own.
    for (int i = 0; i < kDefaultCount; ++i)
        m_steps.push_back(
            {m_nextId++, i, QStringLiteral("Schritt %1").arg(i + 1), MeasurementList(size_t(kDefaultCount))});
}

bool LocalStepList::hasMeasurements() const {
    return std::any_of(m_steps.begin(), m_steps.end(), [](const LocalStep& s) {
        return std::any_of(s.measurements.begin(), s.measurements.end(),
                           [](const auto& m) { return m.has_value(); });
    });
}

// Only ever lengthens: a list longer than size keeps its extra slots and their values, so lowering
// C never discards measurements.
void LocalStepList::growTo(MeasurementList& list, int size) {
    if (int(list.size()) < size)
        list.resize(size_t(size));
}

// A step added at position 5 is named with nr 6 and gets C empty slots.
void LocalStepList::appendDefaultStep() {
    const int position = int(m_steps.size());
    m_steps.push_back(
        {m_nextId++, position, m_defaultName(position + 1), MeasurementList(size_t(m_cycleCount))});
}

void LocalStepList::renumber() {
    for (std::size_t i = 0; i < m_steps.size(); ++i)
        m_steps[i].nr = int(i);
}

// Pads with default steps up to S, then trims from the end only while the last step is unmeasured.
// Example: S goes from 5 to 3, step 4 is measured and step 5 is empty; step 5 is dropped, the loop
// stops at step 4, and four steps remain. Slots grow only when C changed.
void LocalStepList::adjust(bool cyclesChanged) {
    while (int(m_steps.size()) < m_stepCount)
        appendDefaultStep();
    // A measured step is never dropped: the list may stay longer than S.
    while (int(m_steps.size()) > m_stepCount) {
        const MeasurementList& last = m_steps.back().measurements;
        if (std::any_of(last.begin(), last.end(), [](const auto& m) { return m.has_value(); }))
            break;
        m_steps.pop_back();
    }
    if (cyclesChanged)
        for (LocalStep& s : m_steps)
            growTo(s.measurements, m_cycleCount);
}

void LocalStepList::setStepCount(int count) {
    // Out-of-range and unchanged values are ignored without error, so a counter button at its
    // limit does nothing.
    if (m_recording || count < kMinSteps || count > kMaxSteps || count == m_stepCount)
        return;
    m_stepCount = count;
    adjust(false);
}

void LocalStepList::setCycleCount(int count) {
    if (m_recording || count < kMinCycles || count > kMaxCycles || count == m_cycleCount)
        return;
    m_cycleCount = count;
    adjust(true);
}

void LocalStepList::selectCycle(int cycle) {
    if (cycle >= 0 && cycle < m_cycleCount)
        m_selected = cycle;
}

void LocalStepList::addCycle() {
    if (m_recording || m_cycleCount >= kMaxCycles)
        return;
    ++m_cycleCount;
    adjust(true);
}

// Replaces every step and discards its values, while ids keep counting up. Names beyond the first
// 20 are cut, so S ends between 1 and 20.
void LocalStepList::applyTemplate(const QStringList& names) {
    if (m_recording || names.isEmpty())
        return;
    m_steps.clear();
    for (const QString& name : names.mid(0, kMaxSteps))
        m_steps.push_back({m_nextId++, int(m_steps.size()), name, MeasurementList(size_t(m_cycleCount))});
    m_stepCount = int(m_steps.size());
}

void LocalStepList::renameStep(int id, const QString& name) {
    for (LocalStep& s : m_steps)
        if (s.id == id)
            s.name = name;
}

// Unknown ids are ignored. adjust is not run here, so deleting the only step leaves an empty list
// while S stays 1.
void LocalStepList::deleteStep(int id) {
    const auto it =
        std::find_if(m_steps.begin(), m_steps.end(), [id](const LocalStep& s) { return s.id == id; });
    if (it == m_steps.end())
        return;
    m_steps.erase(it);
    renumber();
    m_stepCount = std::max(kMinSteps, m_stepCount - 1);
}

// The limit is checked against the list length, not S. Blank or whitespace-only text gets the
// default name.
bool LocalStepList::addStep(const QString& text) {
    if (m_recording || int(m_steps.size()) >= kMaxSteps)
        return false;
    const QString trimmed = text.trimmed();
    const int position = int(m_steps.size());
    m_steps.push_back({m_nextId++, position, trimmed.isEmpty() ? m_defaultName(position + 1) : trimmed,
                       MeasurementList(size_t(m_cycleCount))});
    m_stepCount = std::min(kMaxSteps, m_stepCount + 1);
    return true;
}

// Writes into the matching step's slot for the selected cycle. The list is lengthened first if the
// selection lies past its end, and an earlier value there is overwritten.
void LocalStepList::storeSingleTime(int id, double ms) {
    for (LocalStep& s : m_steps) {
        if (s.id != id)
            continue;
        growTo(s.measurements, m_selected + 1);
        s.measurements[size_t(m_selected)] = Measurement{0, ms, ms};
    }
}

// Clamps instead of refusing and runs even while recording. cyclesChanged is taken before
// m_cycleCount is overwritten.
void LocalStepList::setupChanged(int steps, int cycles) {
    const bool cyclesChanged = cycles != m_cycleCount;
    m_stepCount = std::clamp(steps, kMinSteps, kMaxSteps);
    m_cycleCount = std::clamp(cycles, kMinCycles, kMaxCycles);
    adjust(cyclesChanged);
}

void LocalStepList::recordingStarted(int steps) {
    m_recording = true;
    for (LocalStep& s : m_steps)
        std::fill(s.measurements.begin(), s.measurements.end(), std::nullopt);
    while (int(m_steps.size()) < steps)
        appendDefaultStep();
}

// Only the step index is bounded above. A cycle past C lengthens that step's list to cycle + 1.
void LocalStepList::stepDone(int cycle, int step, double ms) {
    if (cycle < 0 || step < 0 || step >= int(m_steps.size()))
        return;
    m_selected = cycle;
    MeasurementList& list = m_steps[size_t(step)].measurements;
    growTo(list, cycle + 1);
    list[size_t(cycle)] = Measurement{0, ms, ms};
}

void LocalStepList::completed() {
    m_recording = false;
    m_selected = 0;
}

void LocalStepList::resetClock() {
    m_recording = false;
}

void LocalStepList::resetAll() {
    m_recording = false;
    for (LocalStep& s : m_steps)
        std::fill(s.measurements.begin(), s.measurements.end(), std::nullopt);
    m_selected = 0;
}

} // namespace taktora

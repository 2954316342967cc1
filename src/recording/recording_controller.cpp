#include "recording/recording_controller.h"

#include "recording/recording_cursor.h"
#include "recording/run_report.h"
#include "recording/undo/correct_time_command.h"
#include "store/database.h"
#include "store/recording_ops.h"
#include "store/step_ops.h"

#include <algorithm>

namespace taktora {

RecordingController::RecordingController(Database& db, Id sessionId, RecordingCursor& cursor,
                                         StepsQuery stepsQuery, QObject* parent, StepEditHistory* history)
    : QObject(parent), m_db(db), m_sessionId(sessionId), m_cursor(cursor),
      m_stepsQuery(std::move(stepsQuery)), m_history(history ? history : new StepEditHistory(this)) {
    m_texts.defaultStepName = [](int nr) { return QStringLiteral("Step %1").arg(nr); };
    m_texts.recordingName = [](int nr) { return QStringLiteral("Recording %1").arg(nr); };
    if (!m_stepsQuery)
        m_stepsQuery = watchSteps(m_db, m_sessionId);
    m_sessionQuery = watchSession(m_db, m_sessionId);
    connect(m_stepsQuery.get(), &LiveQueryBase::updated, this, &RecordingController::onStepsUpdated);
    connect(m_sessionQuery.get(), &LiveQueryBase::updated, this, &RecordingController::scheduleChanged);
    for (LiveQueryBase* q :
         {static_cast<LiveQueryBase*>(m_stepsQuery.get()), static_cast<LiveQueryBase*>(m_sessionQuery.get())})
        connect(q, &LiveQueryBase::failed, this, &RecordingController::queryFailed);
    connect(&m_cursor, &RecordingCursor::currentCycleChanged, this, &RecordingController::scheduleChanged);
    connect(&m_cursor, &RecordingCursor::totalCyclesChanged, this, &RecordingController::scheduleChanged);
    connect(&m_timer, &SingleStepTimer::tick, this, &RecordingController::measuringTick);
    connect(&m_timer, &SingleStepTimer::measuringChanged, this, &RecordingController::scheduleChanged);
    connect(m_history, &StepEditHistory::changed, this, &RecordingController::scheduleChanged);
    connect(m_history, &StepEditHistory::failed, this, [this](const StepEditFailure& failure) {
        if (failure.run != StepEditFailure::Run::First)
            Q_EMIT undoFailed(failure);
        else if (!failure.stale)
            Q_EMIT errorOccurred(failure.message); // a step gone meanwhile was never an error here
    });
    m_counts = recordingCounts(steps());
    keepSelectionInRange();
}

RecordingController::~RecordingController() = default;

void RecordingController::setTexts(Texts texts) {
    if (texts.defaultStepName)
        m_texts.defaultStepName = std::move(texts.defaultStepName);
    if (texts.recordingName)
        m_texts.recordingName = std::move(texts.recordingName);
    scheduleChanged();
}

void RecordingController::setClock(MonotonicClock clock) {
    m_timer.setClock(std::move(clock));
}

const StepList& RecordingController::steps() const {
    return m_stepsQuery->result();
}

const std::optional<Session>& RecordingController::session() const {
    return m_sessionQuery->result();
}

const Step* RecordingController::step(Id id) const {
    for (const auto& s : steps()) {
        if (s->id == id)
            return s.get();
    }
    return nullptr;
}

void RecordingController::scheduleChanged() {
    // The several cursor changes of one tap cost one refresh.
    if (m_changePending)
        return;
    m_changePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_changePending = false;
            keepSelectionInRange();
            Q_EMIT changed();
        },
        Qt::QueuedConnection);
}

void RecordingController::onStepsUpdated() {
    m_counts = recordingCounts(steps());
    if (m_displayed >= m_counts.archiveCount)
        m_displayed = kCurrentRecording;
    if (m_timer.isMeasuring() && !step(m_timer.stepId()))
        m_timer.cancel();
    scheduleChanged();
}

void RecordingController::keepSelectionInRange() {
    // With fewer cycles shown than the selected one no tab would be marked: take the last one shown.
    const int shown = cyclesShown();
    if (shown > 0 && m_cursor.currentCycle() >= shown)
        m_cursor.setCurrentCycle(shown - 1);
}

QString RecordingController::defaultStepName(int nr) const {
    return m_texts.defaultStepName(nr);
}

bool RecordingController::write(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        Q_EMIT errorOccurred(QString::fromUtf8(e.what()));
        return false;
    }
}

void RecordingController::showRecording(int archive) {
    const int shown = archive < 0 || archive >= m_counts.archiveCount ? kCurrentRecording : archive;
    if (shown != kCurrentRecording)
        m_timer.cancel();
    if (shown == m_displayed)
        return;
    m_displayed = shown;
    scheduleChanged();
}

int RecordingController::cyclesShown() const {
    if (showsArchive())
        return cyclesShownArchive(steps(), m_displayed);
    return cyclesShownCurrent();
}

int RecordingController::cyclesShownCurrent() const {
    return taktora::cyclesShownCurrent(m_counts, m_cursor.totalCycles());
}

int RecordingController::selectedCycle() const {
    return m_cursor.currentCycle();
}

QString RecordingController::archiveName(int archive) const {
    return taktora::archiveName(session(), archive, m_texts.recordingName);
}

QStringList RecordingController::archiveNames() const {
    QStringList names;
    for (int k = 0; k < m_counts.archiveCount; ++k)
        names.append(archiveName(k));
    return names;
}

CostSettings RecordingController::costSettings() const {
    return session() ? CostSettings::fromSession(*session()) : CostSettings{};
}

std::vector<Step> RecordingController::storedSteps() const {
    std::vector<Step> out;
    out.reserve(steps().size());
    for (const auto& s : steps())
        out.push_back(*s);
    return out;
}

std::vector<Step> RecordingController::displayedSteps() const {
    std::vector<Step> out = storedSteps();
    if (!showsArchive())
        return out;
    const std::size_t k = std::size_t(m_displayed);
    for (Step& s : out)
        s.measurements = k < s.previousRecordings.size() ? s.previousRecordings[k]
                                                         : MeasurementList(s.measurements.size());
    return out;
}

std::optional<double> RecordingController::selectedTime(const Step& step) const {
    const int cycle = m_cursor.currentCycle();
    if (cycle < 0 || cycle >= int(step.measurements.size()) || !step.measurements[std::size_t(cycle)])
        return std::nullopt;
    return step.measurements[std::size_t(cycle)]->deltaMs;
}

bool RecordingController::prepareRecording(int stepsPerCycle) {
    // The clock starts only once the earlier times are archived and every step exists.
    if (!write([&] {
            taktora::prepareRecording(m_db, m_sessionId, steps(), stepsPerCycle, m_texts.defaultStepName);
        }))
        return false;
    m_stepsQuery->refresh();
    // The earlier edits worked on a recording that is archived now.
    m_history->clear();
    m_displayed = kCurrentRecording;
    m_runStepIds.clear();
    for (const auto& s : steps()) {
        if (int(m_runStepIds.size()) == stepsPerCycle)
            break;
        m_runStepIds.push_back(s->id);
    }
    m_cursor.setCurrentCycle(0);
    m_cursor.setTotalCycles(1);
    m_cursor.setActiveStepIndex(0);
    return true;
}

void RecordingController::storeStepTime(int cycle, int step, double durationMs) {
    const StepList& list = steps();
    if (step < 0 || step >= int(list.size()) || list[std::size_t(step)]->id == 0)
        return;
    try {
        setMeasurement(m_db, list[std::size_t(step)]->id, cycle, Measurement{0, durationMs, durationMs});
    } catch (const std::exception& e) {
        // The run goes on; the observer learns at once that this time was not kept.
        Q_EMIT stepTimeNotStored(step, cycle, durationMs, QString::fromUtf8(e.what()));
    }
    m_cursor.setCurrentCycle(cycle);
    m_cursor.setActiveStepIndex(step);
    if (cycle + 1 > m_cursor.totalCycles())
        m_cursor.setTotalCycles(cycle + 1);
}

void RecordingController::setPlannedCycles(int cycles) {
    m_cursor.setTotalCycles(cycles);
}

void RecordingController::finishRun(int completedCycles) {
    // The unfinished cycle's times were stored one by one; they go now.
    write([&] { trimToCompleteCycles(m_db, m_sessionId); });
    m_cursor.setTotalCycles(completedCycles);
    m_cursor.setCurrentCycle(0);
}

void RecordingController::setReport(const CyclesReport& report) {
    m_report = report;
    scheduleChanged();
}

CyclesReport RecordingController::shownReport() const {
    std::vector<Id> ids;
    ids.reserve(steps().size());
    for (const auto& s : steps())
        ids.push_back(s->id);
    return reportForSteps(m_report, m_runStepIds, ids);
}

void RecordingController::setRunState(RecorderState state) {
    if (state == m_runState)
        return;
    m_runState = state;
    scheduleChanged();
}

bool RecordingController::startMeasuring(Id stepId) {
    if (showsArchive() || !step(stepId))
        return false;
    return m_timer.start(stepId);
}

void RecordingController::stopMeasuring() {
    const Id id = m_timer.stepId();
    const std::optional<double> elapsed = m_timer.stop();
    const Step* s = step(id);
    if (!elapsed || !s)
        return;
    const double d = *elapsed;
    const int slot = singleMeasurementSlot(*s, m_cursor.currentCycle());
    push(std::make_unique<CorrectTimeCommand>(m_db, id, slot, Measurement{0, d, d}));
}

void RecordingController::cancelMeasuring() {
    m_timer.cancel();
}

} // namespace taktora

/*
 * Holds the analysis page's state as shared state for its widgets. A live query over the sessions
 * picks the chosen session, and binding a session replaces the live queries over its steps and
 * chart configurations and rereads the calculator state. The steps are kept as two shared,
 * immutable vectors: `m_stored` as stored, and `m_seen`, which is the same pointer for the current
 * recording or a vector built by `stepsAsSeen` for an archived one. Changes to the section
 * arrangement go through `m_arrangement` and emit `arrangementChanged`, while data changes emit
 * `dataChanged`.
 */
#include "analysis/analysis_controller.h"

#include "analysis/recordings.h"
#include "analysis/series.h"
#include "recording/statistics.h"
#include "store/json.h"
#include "store/preferences.h"

namespace taktora::analysis {

// `m_seen` starts out sharing `m_stored`'s empty vector, so `steps()` is never null before a
// session is bound. The final `onSessions()` call binds a session before the query reports any
// change.
AnalysisController::AnalysisController(Database& db, Preferences& prefs, QObject* parent)
    : QObject(parent), m_db(db), m_prefs(prefs), m_arrangement(prefs),
      m_stored(std::make_shared<const std::vector<Step>>()), m_seen(m_stored) {
    m_offered = QSet<QString>(builtInSections().begin(), builtInSections().end());
    m_sessions = watchSessions(db);
    connect(m_sessions.get(), &LiveQueryBase::updated, this, &AnalysisController::onSessions);
    connect(m_sessions.get(), &LiveQueryBase::failed, this, &AnalysisController::queryFailed);
    onSessions();
}

AnalysisController::~AnalysisController() = default;

const std::vector<Session>& AnalysisController::sessions() const {
    return m_sessions->result();
}

const Session* AnalysisController::chosenSession() const {
    for (const Session& s : sessions())
        if (s.id == m_chosen)
            return &s;
    return nullptr;
}

// The stored choice wins only while it is still listed; otherwise the first listed session is
// taken, or 0 when there are none. On the first call `m_stepsQuery` is null, so `bindSession` runs
// even when `next` equals `m_chosen` (both 0), and the step and config queries then always exist.
void AnalysisController::onSessions() {
    const auto& list = sessions();
    const auto stored = m_arrangement.storedSession();
    Id next = list.empty() ? 0 : list.front().id;
    if (stored)
        for (const Session& s : list)
            if (s.id == *stored)
                next = s.id;
    if (next != m_chosen || !m_stepsQuery)
        bindSession(next);
    Q_EMIT sessionsChanged();
    // The record of the chosen recording (its takt, its recording names) may have changed.
    Q_EMIT dataChanged();
}

// The choice is stored even when it is already chosen, so the next `onSessions` keeps it.
void AnalysisController::chooseSession(Id id) {
    m_arrangement.storeSession(id);
    if (id == m_chosen)
        return;
    bindSession(id);
    Q_EMIT dataChanged();
}

// Replacing the query pointers drops the previous session's queries. The closing calls fill the
// steps and chart order from the new queries at once, and the caller emits `dataChanged` itself.
void AnalysisController::bindSession(Id id) {
    // An undo must act on what is on screen, never on a recording no longer shown.
    if (id != m_chosen)
        m_history.clear();
    m_chosen = id;
    m_recording = kCurrentRecording;
    m_stepsQuery = watchSteps(m_db, id);
    connect(m_stepsQuery.get(), &LiveQueryBase::updated, this, [this] {
        onSteps();
        Q_EMIT dataChanged();
    });
    connect(m_stepsQuery.get(), &LiveQueryBase::failed, this, &AnalysisController::queryFailed);
    m_configs = watchChartConfigs(m_db, id);
    connect(m_configs.get(), &LiveQueryBase::updated, this, [this] {
        onConfigs();
        Q_EMIT dataChanged();
    });
    connect(m_configs.get(), &LiveQueryBase::failed, this, &AnalysisController::queryFailed);
    readCalcState();
    onSteps();
    onConfigs();
}

// Each step is copied out of the query's pointer list into a fresh vector, so `SharedSteps` handed
// out earlier keep their old content. A chosen archive that no longer exists falls back to the
// current recording: with `m_recording` 2, two archives left mean index 2 is out of range.
void AnalysisController::onSteps() {
    auto stored = std::make_shared<std::vector<Step>>();
    stored->reserve(m_stepsQuery->result().size());
    for (const StepPtr& step : m_stepsQuery->result())
        stored->push_back(*step);
    m_currentData = analysis::hasCurrentData(*stored);
    m_archives = archivedCount(*stored);
    m_stored = std::move(stored);
    if (m_recording >= m_archives)
        m_recording = kCurrentRecording;
    rebuildSeen();
}

// Only an archived recording costs a new vector; the current one shares the stored data.
void AnalysisController::rebuildSeen() {
    m_seen = m_recording == kCurrentRecording
                 ? m_stored
                 : std::make_shared<const std::vector<Step>>(stepsAsSeen(*m_stored, m_recording));
}

// `mergeChartSections` returns a value only when the order must change, so the arrangement is
// written and announced only then.
void AnalysisController::onConfigs() {
    // Only a chosen recording's own set may prune the order: another's would drop stored positions.
    if (m_chosen == 0)
        return;
    std::vector<Id> ids;
    for (const ChartConfig& c : m_configs->result())
        ids.push_back(c.id);
    if (const auto merged = mergeChartSections(m_arrangement.order(), ids)) {
        m_arrangement.setOrder(*merged);
        Q_EMIT arrangementChanged();
    }
}

// Any index outside [0, archive count) means the current recording: with 3 archives, 3 or -5 both
// become `kCurrentRecording`. Nothing is emitted when the choice stays the same.
void AnalysisController::chooseRecording(int recording) {
    const int next = recording >= 0 && recording < m_archives ? recording : kCurrentRecording;
    if (next == m_recording)
        return;
    m_recording = next;
    rebuildSeen();
    Q_EMIT dataChanged();
}

const ChartConfigList& AnalysisController::chartConfigs() const {
    return m_configs->result();
}

// Parsing runs without exceptions, so broken JSON only yields a discarded value. The state is kept
// only when its `linkedSessionId` matches the chosen session; otherwise it stays empty.
void AnalysisController::readCalcState() {
    m_calcState.reset();
    const auto text = m_prefs.value(PrefKey::CalcState);
    if (!text || m_chosen == 0)
        return;
    const Json stored = Json::parse(toStd(*text), nullptr, false);
    if (stored.is_discarded() || !stored.is_object())
        return;
    calc::CalcState state = calc::mergeStoredState(stored);
    if (state.linkedSessionId == m_chosen)
        m_calcState = std::move(state);
}

void AnalysisController::setOffered(const QSet<QString>& ids) {
    m_offered = ids;
    Q_EMIT arrangementChanged();
}

// Collects the facts that decide which sections are drawn or listed as hidden.
SectionContext AnalysisController::sectionContext() const {
    SectionContext c;
    c.anyRecording = !sessions().empty();
    c.recordingChosen = m_chosen != 0;
    c.chosenHasData = chosenHasData();
    c.sessionLoaded = chosenSession() != nullptr;
    c.offered = m_offered;
    for (const ChartConfig& config : chartConfigs())
        c.chartConfigs.insert(config.id);
    return c;
}

QStringList AnalysisController::drawnSections() const {
    return analysis::drawnSections(m_arrangement.order(), m_arrangement.hidden(), sectionContext());
}

QStringList AnalysisController::hiddenSections() const {
    return analysis::hiddenSections(m_arrangement.order(), m_arrangement.hidden(), sectionContext());
}

void AnalysisController::toggleCollapsed(const QString& id) {
    m_arrangement.setCollapsed(id, !m_arrangement.isCollapsed(id));
    Q_EMIT arrangementChanged();
}

void AnalysisController::setHidden(const QString& id, bool hidden) {
    if (m_arrangement.isHidden(id) == hidden)
        return;
    m_arrangement.setHidden(id, hidden);
    Q_EMIT arrangementChanged();
}

void AnalysisController::toggleWidth(const QString& id) {
    m_arrangement.setWidth(id, m_arrangement.width(id) == SectionWidth::Full ? SectionWidth::Half
                                                                             : SectionWidth::Full);
    Q_EMIT arrangementChanged();
}

bool AnalysisController::moveSection(const QString& dragged, const QString& target) {
    const QStringList next = analysis::moveSection(m_arrangement.order(), dragged, target);
    if (next == m_arrangement.order())
        return false;
    m_arrangement.setOrder(next);
    Q_EMIT arrangementChanged();
    return true;
}

// Moves among the drawn sections only, so hidden ones are skipped: with drawn [a, b, c],
// `moveSectionBy("b", 1)` moves b into c's place. A direction of 0 counts as +1.
bool AnalysisController::moveSectionBy(const QString& id, int direction) {
    const QStringList drawn = drawnSections();
    const qsizetype at = drawn.indexOf(id);
    const qsizetype neighbour = at + (direction < 0 ? -1 : 1);
    if (at < 0 || neighbour < 0 || neighbour >= drawn.size())
        return false;
    return moveSection(id, drawn.at(neighbour));
}

// Errors from the store are reported through `writeFailed`; a successful change reaches the page
// through the live query over the configurations.
void AnalysisController::changeChart(Id configId, ChartField field, const QString& value) {
    try {
        setChartConfigField(m_db, configId, field, value);
    } catch (const std::exception& e) {
        Q_EMIT writeFailed(QString::fromUtf8(e.what()));
    }
}

void AnalysisController::setEditMode(bool on) {
    if (m_editMode == on)
        return;
    m_editMode = on;
    Q_EMIT editModeChanged(on);
}

} // namespace taktora::analysis

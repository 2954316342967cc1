/*
 * Keeps one DashboardData current from live queries on the store: the latest session, that
 * session's steps, all reflections and the newest calculator snapshot. Each query's update runs a
 * slot, and each failure is passed on through failed. The session slot swaps the steps query when
 * the latest session changes. Every path ends in recompute, which rebuilds the whole data from all
 * query results and emits changed.
 */
#include "analysis/dashboard_inputs.h"

#include "calculator/calc_snapshots.h"

namespace taktora::analysis {
namespace {

// Loads the state of the first listed snapshot; with no snapshot the result is nullopt.
std::optional<calc::CalcState> latestSnapshotState(Database& db) {
    const auto snapshots = calc::readSnapshots(db); // newest first
    if (snapshots.empty())
        return std::nullopt;
    return calc::readSnapshotState(db, snapshots.front().id);
}

} // namespace

template <class Q> void DashboardInputs::watch(Q& query, void (DashboardInputs::*slot)()) {
    connect(query.get(), &LiveQueryBase::updated, this, slot);
    connect(query.get(), &LiveQueryBase::failed, this, &DashboardInputs::failed);
}

// The snapshot query reruns on any change to calcSnapshots and ignores the change set.
DashboardInputs::DashboardInputs(Database& db, QObject* parent)
    : QObject(parent), m_db(db), m_session(watchLatestSession(db)), m_reflections(watchAllReflections(db)),
      m_snapshot(std::make_unique<LiveQuery<std::optional<calc::CalcState>>>(
          db, std::set<std::string>{"calcSnapshots"},
          [](Database& d, const ChangeSet&) { return latestSnapshotState(d); })) {
    watch(m_session, &DashboardInputs::onSessionChanged);
    watch(m_reflections, &DashboardInputs::recompute);
    watch(m_snapshot, &DashboardInputs::recompute);
    // Called directly because m_steps is still null here, so this call opens the steps query and
    // runs the first recompute.
    onSessionChanged();
}

DashboardInputs::~DashboardInputs() = default;

std::int64_t DashboardInputs::sessionCount() const {
    return m_session->result().count;
}

void DashboardInputs::onSessionChanged() {
    const auto& latest = m_session->result().session;
    // A missing session counts as id 0, so with no session before and none now, only the first
    // call opens a steps query.
    const Id id = latest ? latest->id : 0;
    const Id shown = m_data.session ? m_data.session->id : 0;
    if (!m_steps || id != shown) {
        m_steps = watchSteps(m_db, id);
        watch(m_steps, &DashboardInputs::onStepsChanged);
        m_shownSteps.clear();
    }
    recompute();
}

void DashboardInputs::onStepsChanged() {
    // A write to another recording's step leaves the very same list.
    if (m_steps->result() == m_shownSteps)
        return;
    recompute();
}

// Each step is copied by dereferencing its list entry. changed is emitted even when only the
// reflections or the snapshot changed.
void DashboardInputs::recompute() {
    m_data.session = m_session->result().session;
    m_shownSteps = m_steps->result();
    m_data.steps.clear();
    m_data.steps.reserve(m_shownSteps.size());
    for (const auto& step : m_shownSteps)
        m_data.steps.push_back(*step);
    m_data.snapshot = m_snapshot->result();
    m_data.reflections = m_reflections->result();
    m_data.figures = dashboardFigures(m_data.steps, m_data.snapshot);
    Q_EMIT changed();
}

ReflectionPtr DashboardInputs::todaysReflection(const QDate& today) const {
    const QString date = today.toString(QStringLiteral("yyyy-MM-dd"));
    for (const auto& r : m_data.reflections)
        if (r->date == date)
            return r;
    return nullptr;
}

// Dates compare as text, which follows date order in the yyyy-MM-dd form; on equal dates the first
// one listed stays.
ReflectionPtr DashboardInputs::latestReflection() const {
    ReflectionPtr latest;
    for (const auto& r : m_data.reflections)
        if (!latest || r->date > latest->date)
            latest = r;
    return latest;
}

} // namespace taktora::analysis

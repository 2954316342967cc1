/*
 * Keeps a calculator screen in step with recordings in the database. Each followed recording is a
 * Watch holding two live queries, one for the recording and one for its steps. Their updates copy
 * the steps into a vector owned by CalcLinks and rerun update. update re-syncs watches to the
 * linked id and the target KPI recordings, imports the linked recording into the current side once
 * per id, then recomputes live target values, possibly writing the target NWZZ back. Those writes
 * change the state and re-enter update, so a flag pair repeats the loop instead of recursing, and
 * changed is emitted once per outer call.
 */
#include "calculator/calc_links.h"

#include "calculator/calc_state_holder.h"
#include "calculator/target_kpis.h"

#include <set>

namespace taktora::calc {
namespace {

// A query may be dropped while it delivers its own result.
struct DeleteLater {
    // Disconnecting first stops a dying query from delivering more updates. Deletion waits for the
    // event loop because the query may still be inside its own updated signal.
    void operator()(QObject* object) const {
        object->disconnect();
        object->deleteLater();
    }
};

template <class T> std::unique_ptr<LiveQuery<T>, DeleteLater> later(std::unique_ptr<LiveQuery<T>> query) {
    return std::unique_ptr<LiveQuery<T>, DeleteLater>(query.release());
}

} // namespace

// One recording followed: whether it exists and a copy of its steps.
struct CalcLinks::Watch {
    Id id = 0;
    std::unique_ptr<LiveQuery<std::optional<Session>>, DeleteLater> session;
    std::unique_ptr<LiveQuery<StepList>, DeleteLater> steps;
    std::vector<Step>* out = nullptr;

    // Rebuilds the copy from scratch each time, so the target vector holds exactly the current
    // steps. out must be set before the first refresh.
    void refresh() const {
        out->clear();
        if (!session->result())
            return; // a recording that is gone has no steps for the calculator
        out->reserve(steps->result().size());
        for (const StepPtr& step : steps->result())
            out->push_back(*step);
    }
};

CalcLinks::CalcLinks(CalcStateHolder& holder, QObject* parent) : QObject(parent), m_holder(holder) {
    connect(&m_holder, &CalcStateHolder::stateChanged, this, &CalcLinks::update);
    update();
}

CalcLinks::~CalcLinks() = default;

std::unique_ptr<CalcLinks::Watch> CalcLinks::watch(Id id) {
    auto w = std::make_unique<Watch>();
    w->id = id;
    Database& db = m_holder.database();
    w->session = later(watchSession(db, id));
    w->steps = later(watchSteps(db, id));
    Watch* raw = w.get();
    // The raw pointer is used only from the two queries' signals. The Watch owns those queries,
    // and their deleter disconnects them when it goes, so the lambda does not run on a destroyed
    // Watch.
    const auto onUpdate = [this, raw] {
        raw->refresh();
        update();
    };
    connect(w->session.get(), &LiveQueryBase::updated, this, onUpdate);
    connect(w->steps.get(), &LiveQueryBase::updated, this, onUpdate);
    return w;
}

const std::optional<Session>& CalcLinks::linkedSession() const {
    // A static empty value keeps the returned reference valid when nothing is linked.
    static const std::optional<Session> none;
    return m_linked ? m_linked->session->result() : none;
}

const std::vector<Step>& CalcLinks::linkedSteps() const {
    return m_linkedSteps;
}

LinkedSaving CalcLinks::linkedSaving() const {
    return linkedTimeSaving(linkedSteps(), m_holder.state());
}

std::optional<QString> CalcLinks::recordingName(Id id) const {
    const auto it = m_targets.find(id);
    if (it == m_targets.end() || !it->second->session->result())
        return std::nullopt;
    return it->second->session->result()->prozess;
}

void CalcLinks::update() {
    // Importing or following the NWZZ changes the state, which calls back here.
    if (m_updating) {
        m_again = true;
        return;
    }
    m_updating = true;
    // Passes repeat until one triggers no state change of its own. A nested call during a pass
    // only sets m_again.
    do {
        m_again = false;
        syncWatches();
        importLinked();
        refreshLive();
    } while (m_again);
    m_updating = false;
    Q_EMIT changed();
}

void CalcLinks::syncWatches() {
    const CalcState& state = m_holder.state();
    const std::optional<Id> linked = state.linkedSessionId;
    // A changed or removed link drops the old watch and its step copy before any new watch is
    // made.
    if (m_linked && (!linked || *linked != m_linked->id)) {
        m_linked.reset();
        m_linkedSteps.clear();
    }
    if (linked && !m_linked) {
        m_linked = watch(*linked);
        m_linked->out = &m_linkedSteps;
        m_linked->refresh();
    }

    const std::vector<Id> wanted = targetKpiRecordings(state);
    const std::set<Id> keep(wanted.begin(), wanted.end());
    // Target watches no longer named by any KPI entry are dropped together with their step copies.
    for (auto it = m_targets.begin(); it != m_targets.end();) {
        if (keep.count(it->first)) {
            ++it;
            continue;
        }
        m_targetSteps.erase(it->first);
        it = m_targets.erase(it);
    }
    for (Id id : wanted) {
        if (m_targets.count(id))
            continue;
        auto w = watch(id);
        // std::map keeps element addresses stable, so this pointer into m_targetSteps stays valid
        // as other ids are added or erased.
        w->out = &m_targetSteps[id];
        w->refresh();
        m_targets.emplace(id, std::move(w));
    }
}

void CalcLinks::importLinked() {
    const CalcState& state = m_holder.state();
    // Each linked id is imported once. When its steps yield no condition, m_lastImported stays
    // unchanged, so a later update tries again.
    if (!state.linkedSessionId || state.linkedSessionId == m_lastImported)
        return;
    const auto imported = sessionToCondition(linkedSteps());
    if (!imported)
        return;
    m_lastImported = state.linkedSessionId;
    m_holder.setState([&](const CalcState& s) { return withImportedCondition(s, *imported); });
}

void CalcLinks::refreshLive() {
    const CalcState& state = m_holder.state();
    m_live = liveTargetValues(state, m_targetSteps, computeCondition(state.ziel));
    const std::optional<double> nwzz = liveTargetNwzz(state, m_live);
    // Writing only a differing value lets the loop in update settle, because the next pass finds
    // the NWZZ already equal.
    if (nwzz && *nwzz != state.ziel.nwzzSec) {
        const double value = *nwzz;
        m_holder.setState([value](CalcState s) {
            s.ziel.nwzzSec = value;
            return s;
        });
    }
}

} // namespace taktora::calc

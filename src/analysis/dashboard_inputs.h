#pragma once
#include "analysis/dashboard_tables.h"
#include "calculator/calc_state.h"
#include "store/latest_session.h"
#include "store/queries.h"
#include "store/reflection_queries.h"

#include <memory>
#include <optional>
#include <QDate>
#include <QObject>

namespace taktora::analysis {

// What the dashboard reads from the store, kept current by live queries: the
// latest recording with its steps and figures, the counts, the reflections
// and the latest calculator snapshot. Only the latest recording's steps are
// read; a write elsewhere costs one look at the written record.
class DashboardInputs : public QObject {
    Q_OBJECT
public:
    explicit DashboardInputs(Database& db, QObject* parent = nullptr);
    ~DashboardInputs() override;

    const DashboardData& data() const { return m_data; }
    const std::optional<Session>& latestSession() const { return m_data.session; }
    std::int64_t sessionCount() const;
    int reflectionCount() const { return int(m_data.reflections.size()); }
    // All reflections, newest date first.
    const ReflectionList& reflections() const { return m_data.reflections; }
    // The first reflection dated `today` (local date by default), or null.
    ReflectionPtr todaysReflection(const QDate& today = QDate::currentDate()) const;
    // The reflection with the greatest date, or null.
    ReflectionPtr latestReflection() const;
    const std::optional<calc::CalcState>& latestSnapshot() const { return m_data.snapshot; }
    // Whether the latest recording has at least one measurement.
    bool hasMeasurements() const { return m_data.figures.cycleCount > 0; }

Q_SIGNALS:
    // After the data changed; several writes in one turn give one signal per query.
    void changed();
    void failed(const QString& message);

private:
    void onSessionChanged();
    void onStepsChanged();
    void recompute();
    template <class Q> void watch(Q& query, void (DashboardInputs::*slot)());

    Database& m_db;
    std::unique_ptr<LiveQuery<LatestSession>> m_session;
    std::unique_ptr<LiveQuery<StepList>> m_steps;
    std::unique_ptr<LiveQuery<ReflectionList>> m_reflections;
    std::unique_ptr<LiveQuery<std::optional<calc::CalcState>>> m_snapshot;
    StepList m_shownSteps; // the list the figures were computed from
    DashboardData m_data;
};

} // namespace taktora::analysis

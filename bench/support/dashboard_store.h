/*
 * Builds, once per program, a database with 9,999 small recordings and one large newest one, 365
 * reflections and one calculator snapshot, and hands out the same instance on every call. During
 * the build the wall clock is replaced by a counter, so creation times are spaced one second apart
 * and the newest recording is last in time; the override is cleared before returning.
 * DashboardStore keeps the ids benchmarks need: the newest session, its steps, and one step of an
 * older recording.
 */
#pragma once
// The store the dashboard is measured over: 10,000 recordings whose newest
// has 150 steps × 50 cycles, 365 reflections and one calculator snapshot.
// Built once per program in a temporary folder.
#include "calculator/calc_snapshots.h"
#include "large_session.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/reflection_ops.h"
#include "store/session_ops.h"
#include "store/step_ops.h"

#include <memory>
#include <QDate>
#include <QTemporaryDir>
#include <vector>

namespace taktora::bench {

inline constexpr int kRecordings = 10'000;
inline constexpr int kStepsPerOlder = 3;
inline constexpr int kCyclesPerOlder = 5;
inline constexpr int kReflections = 365;

// dir is declared first so it is destroyed last, after the database that lives in it.
struct DashboardStore {
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    Id newest = 0;
    std::vector<Id> newestSteps;
    // Overwritten in the loop, it ends as the third step of the last older recording.
    Id olderStep = 0;
};

inline LargeSessionShape newestShape() {
    LargeSessionShape shape;
    shape.archives = 0;
    shape.gapChance = 0.02;
    return shape;
}

// Older recordings of 3 steps × 5 cycles, created one second apart, then the
// newest with 150 steps × 50 cycles.
inline DashboardStore& dashboardStore() {
    // The static is initialised once, on the first call, even if calls race.
    static DashboardStore s = [] {
        DashboardStore st;
        st.db = Database::open(st.dir.filePath(QStringLiteral("kata-db.sqlite")));
        std::int64_t clock = 1'700'000'000'000;
        // The override reads clock by reference, a local of this lambda, so each += moves the
        // time, and it must be cleared before the lambda returns.
        setWallClockForTesting([&clock] { return clock; });
        Database& db = *st.db;
        db.transaction({"sessions", "steps", "auditLog"}, [&] {
            // kRecordings - 1 older ones leave room for the newest: 9,999 + 1 = 10,000.
            for (int i = 0; i < kRecordings - 1; ++i) {
                clock += 1000;
                const Id id = createSession(
                    db, NewSession{
                            QStringLiteral("Montage %1").arg(i + 1), QStringLiteral("2026-01-05"), {}, {}});
                for (int n = 0; n < kStepsPerOlder; ++n) {
                    const Id step = addStep(db, id, n, QStringLiteral("Schritt %1").arg(n + 1));
                    MeasurementList times;
                    for (int c = 0; c < kCyclesPerOlder; ++c)
                        times.push_back(Measurement{0, 1000.0 + c, 1000.0 + c});
                    setStepTimes(db, step, times);
                    st.olderStep = step;
                }
            }
            clock += 1000;
            st.newest = createSession(db, NewSession{QStringLiteral("Endmontage"),
                                                     QStringLiteral("2026-02-01"),
                                                     QStringLiteral("Anna Berger"),
                                                     {}});
            for (const Step& s : largeSession(newestShape())) {
                const Id step = addStep(db, st.newest, s.nr, s.name);
                setStepTimes(db, step, s.measurements);
                st.newestSteps.push_back(step);
            }
        });
        // A year of daily coaching rounds and one saved calculator scenario.
        for (int d = 0; d < kReflections; ++d) {
            Reflection r;
            r.date = QDate(2025, 1, 1).addDays(d).toString(QStringLiteral("yyyy-MM-dd"));
            r.targetState = QStringLiteral("Zykluszeit unter 60 s");
            // Every third day (d = 0, 3, ..., 363) has no learnings: 122 of the 365.
            r.learnings =
                d % 3 == 0 ? QString() : QStringLiteral("Materialbereitstellung verkürzt die Suchzeit");
            saveReflection(db, r);
        }
        calc::insertSnapshot(db, QStringLiteral("Ist-Stand"), calc::demoState());
        setWallClockForTesting({});
        return st;
    }();
    return s;
}

} // namespace taktora::bench

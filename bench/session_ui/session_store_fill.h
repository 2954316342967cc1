/*
 * Writes generated recordings into a database the caller has opened, each with 10 steps of 20
 * back-to-back timed cycles, all inside one transaction. One Mersenne Twister seeded from the seed
 * argument drives every choice of process, date, employee, coach and duration, so the same seed
 * and count give the same names, dates and times.
 */
#pragma once
#include "store/database.h"
#include "store/session_ops.h"
#include "store/step_ops.h"

#include <QString>
#include <QStringList>
#include <random>

// A store as a busy user's: recordings of 10 steps × 20 timed cycles each,
// with process names, employees and coaches that repeat as they do in a plant.
namespace taktora::bench {

inline constexpr int kStepsPerSession = 10;
inline constexpr int kCyclesPerStep = 20;

inline void fillSessions(Database& db, int sessions, unsigned seed = 7) {
    static const QStringList processes{
        QStringLiteral("Montage Ventil"),   QStringLiteral("Schweißen Süd"),
        QStringLiteral("Verpackung Linie"), QStringLiteral("Wareneingang prüfen"),
        QStringLiteral("Lackieren"),        QStringLiteral("Kommissionieren"),
        QStringLiteral("Endkontrolle"),     QStringLiteral("Rüsten Presse")};
    // The empty string is one of five choices, so about a fifth of employees and of coaches stay
    // blank.
    static const QStringList people{QStringLiteral("Anna Berger"), QStringLiteral("Jörg Keller"), QString(),
                                    QStringLiteral("Zoë Martin"), QStringLiteral("Tom Weiß")};
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> duration(800.0, 45000.0);
    std::uniform_int_distribution<int> pick(0, 1000);
    db.transaction({"sessions", "steps", "auditLog"}, [&] {
        for (int i = 0; i < sessions; ++i) {
            // Each part is pick modulo its range: year 2023 to 2026, month 1 to 12, and day 1 to
            // 28 so every month is valid; month 3 and day 7 print as 03 and 07.
            const QString date = QStringLiteral("%1-%2-%3")
                                     .arg(2023 + pick(rng) % 4)
                                     .arg(1 + pick(rng) % 12, 2, 10, QLatin1Char('0'))
                                     .arg(1 + pick(rng) % 28, 2, 10, QLatin1Char('0'));
            const Id id = createSession(
                db,
                NewSession{QStringLiteral("%1 %2").arg(processes[pick(rng) % processes.size()]).arg(i + 1),
                           date, people[pick(rng) % people.size()], people[pick(rng) % people.size()]});
            for (int s = 0; s < kStepsPerSession; ++s) {
                const Id step = addStep(db, id, s, QStringLiteral("Schritt %1").arg(s + 1));
                MeasurementList times;
                double start = 0;
                for (int c = 0; c < kCyclesPerStep; ++c) {
                    const double d = duration(rng);
                    // Cycles follow each other: durations of 1000 and 2500 ms give the entries {0,
                    // 1000, 1000} and {1000, 3500, 2500}.
                    times.push_back(Measurement{start, start + d, d});
                    start += d;
                }
                setStepTimes(db, step, times);
            }
        }
    });
}

} // namespace taktora::bench

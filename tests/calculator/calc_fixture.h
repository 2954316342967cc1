/*
 * Gives each calculator test a temporary store, English catalog texts and a wall clock that
 * returns the member clock. SetUp installs that clock and TearDown clears it, so later suites see
 * the normal clock again. The helpers write and read the calculator state as JSON under
 * PrefKey::CalcState, and build recordings step by step. turnEventLoop spins the Qt event loop so
 * that queued reactions to store changes run before a test checks them.
 */
#pragma once
#include "../store/store_fixture.h"
#include "calculator/calc_state.h"
#include "i18n/catalog.h"
#include "store/clock.h"
#include "store/preferences.h"
#include "store/record_codec.h"
#include "store/session_ops.h"
#include "store/step_ops.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <QCoreApplication>

namespace taktora::calc::test {

// A temporary store with English texts and a fixed wall clock.
class CalcFixture : public ::testing::Test {
protected:
    void SetUp() override {
        i18n::Catalog::instance().setLanguage(QStringLiteral("en"));
        // The lambda reads the clock member through this, so a test that changes clock before the
        // code under test asks for the time gets the new value.
        setWallClockForTesting([this] { return clock; });
    }
    void TearDown() override { setWallClockForTesting(nullptr); }

    Database& db() { return *store.db; }
    Preferences& prefs() { return store.prefs; }

    void storeState(const CalcState& state) {
        prefs().setValue(PrefKey::CalcState, toQString(toJson(state).dump()));
    }
    CalcState storedState() {
        const auto text = prefs().value(PrefKey::CalcState);
        // With no entry the result is a default CalcState; a stored entry goes through
        // mergeStoredState, the same completion the holder applies on loading.
        return text ? mergeStoredState(Json::parse(toStd(*text))) : CalcState{};
    }

    // A recording whose steps carry the given durations (ms) per cycle; a
    // negative value leaves the slot empty.
    Id addRecording(const QString& name, std::initializer_list<std::initializer_list<double>> steps) {
        const Id session =
            createSession(db(), {name, QStringLiteral("2026-03-05"), QStringLiteral("Eva"), {}});
        int nr = 0;
        for (const auto& durations : steps) {
            const Id step = addStep(db(), session, nr, QStringLiteral("S%1").arg(nr + 1));
            int cycle = 0;
            for (double d : durations) {
                // The cycle counter still advances for a skipped slot, so {-1, 5} stores 5 ms in
                // cycle 1 and leaves cycle 0 empty.
                if (d >= 0)
                    setMeasurement(db(), step, cycle, Measurement{0, d, d});
                ++cycle;
            }
            ++nr;
        }
        return session;
    }

    static void turnEventLoop() {
        // Three passes let events that were posted while earlier events were handled run as well.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    taktora::test::TempStore store;
    std::int64_t clock = QDateTime(QDate(2026, 12, 14), QTime(10, 15, 30)).toMSecsSinceEpoch();
};

} // namespace taktora::calc::test

/*
 * A shared gtest fixture for the recording UI tests. It owns a temporary store, a toaster with a
 * clock fixed at 0, a router, a recording cursor and the ShellServices built over them, plus a
 * millisecond clock `now` that tests move by hand. Helpers create a session with default-named
 * steps and build and show a RecordingView fed from `now`. They also press GO, tap the panel after
 * a given time, read the stored deltas of a step and look for error toasts. panel(), go() and
 * tapAfter() dereference `view`, so makeView must run first.
 */
#pragma once
#include "../store/store_fixture.h"
#include "../support/step_builders.h"
#include "app/router.h"
#include "app/services.h"
#include "app/toasts.h"
#include "i18n/catalog.h"
#include "recording/recording_cursor.h"
#include "recording/ui/recorder_panel.h"
#include "recording/ui/recording_view.h"
#include "store/queries.h"
#include "store/session_ops.h"
#include "store/step_ops.h"

#include <gtest/gtest.h>
#include <memory>
#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace taktora::test {

// A database, shell services over it and a clock the test moves by hand.
class RecordingUiTest : public ::testing::Test {
protected:
    // The catalog is a process-wide singleton, so each test starts in English. TearDown switches
    // back as well, so a German test leaves no trace.
    void SetUp() override { i18n::Catalog::instance().setLanguage(QStringLiteral("en")); }
    void TearDown() override {
        view.reset();
        i18n::Catalog::instance().setLanguage(QStringLiteral("en"));
    }

    Database& db() { return *store.db; }
    RecordingCursor& cursor() { return services.recordingCursor(); }

    Id createSessionWithSteps(int steps) {
        // Steps are numbered from 0 and named "Step 1", "Step 2", and so on.
        const Id id =
            createSession(db(), NewSession{QStringLiteral("Assembly"), QStringLiteral("2024-05-02"), {}, {}});
        for (int i = 0; i < steps; ++i)
            addStep(db(), id, i, QStringLiteral("Step %1").arg(i + 1));
        return id;
    }

    RecordingView& makeView(Id sessionId, int width = 1000, int height = 900) {
        // Any earlier view is replaced. `session` is remembered for deltas().
        session = sessionId;
        view = std::make_unique<RecordingView>(services, db(), sessionId);
        view->setClock([this] { return now; });
        view->resize(width, height);
        view->show();
        view->activateWindow();
        settle();
        return *view;
    }

    RecorderPanel& panel() { return *view->recorderPanel(); }

    // Lets queued refreshes and live queries run.
    static void settle() {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    void go() {
        QTest::mouseClick(panel().goButton(), Qt::LeftButton);
        settle();
    }

    // A press on the panel's open area after `ms` of the running step.
    void tapAfter(double ms) {
        now += ms;
        // The press lands at half the width and one third of the height, on the panel's open area.
        QTest::mouseClick(&panel(), Qt::LeftButton, {}, QPoint(panel().width() / 2, panel().height() / 3));
        settle();
    }

    std::vector<std::optional<double>> deltas(std::size_t step) {
        const StepList steps = readSteps(db(), session);
        std::vector<std::optional<double>> out;
        for (const auto& m : steps.at(step)->measurements)
            out.push_back(m ? std::optional<double>(m->deltaMs) : std::nullopt);
        return out;
    }

    bool hasErrorToast() const {
        for (const Toast& t : toaster.toasts()) {
            if (t.kind == ToastKind::Error)
                return true;
        }
        return false;
    }

    TempStore store;
    Toaster toaster{[] { return qint64(0); }};
    Router router;
    RecordingCursor cursorOfRun;
    // Members are initialized in declaration order, so store, toaster, router and cursorOfRun must
    // stay declared above services. `view` is declared last, so it is destroyed first.
    ShellServices services{store.prefs, toaster, router, cursorOfRun, {}};
    double now = 10000;
    Id session = 0;
    std::unique_ptr<RecordingView> view;
};

} // namespace taktora::test

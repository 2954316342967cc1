// A keystroke in a calculator field, through the state, every figure, the
// chart and the tiles of the tab on screen, until the window has painted.
// Data: a linked recording of 150 steps × 50 cycles with 5 archived
// recordings of the same size. Goal: under 16 ms.
#include "app/router.h"
#include "app/services.h"
#include "app/toasts.h"
#include "calculator/ui/calculator_page.h"
#include "calculator/ui/invest_tab.h"
#include "calculator/ui/side_tab.h"
#include "i18n/catalog.h"
#include "recording/recording_cursor.h"
#include "store/database.h"
#include "store/json.h"
#include "store/paths.h"
#include "store/preferences.h"
#include "store/record_codec.h"
#include "store/session_ops.h"
#include "store/step_ops.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <QApplication>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace taktora;

namespace {

constexpr int kSteps = 150;
constexpr int kCycles = 50;
constexpr int kArchives = 5;

struct Fixture {
    QTemporaryDir dir;
    Preferences prefs{dir.filePath(QStringLiteral("prefs.ini"))};
    std::unique_ptr<Database> db = Database::open(dir.filePath(QStringLiteral("kata-db.sqlite")), &prefs);
    Toaster toaster;
    Router router;
    RecordingCursor cursor;
    ShellServices services{prefs, toaster, router, cursor, {}};
    Id session = 0;

    Fixture() {
        session =
            createSession(*db, NewSession{QStringLiteral("Bench"), QStringLiteral("2024-01-01"), {}, {}});
        for (int s = 0; s < kSteps; ++s) {
            const Id id = addStep(*db, session, s, QStringLiteral("Step %1").arg(s + 1));
            const auto list = [s](int salt) {
                MeasurementList m;
                for (int c = 0; c < kCycles; ++c) {
                    const double d = 1000 + 37 * s + 11 * c + 53 * salt;
                    m.push_back(Measurement{0, d, d});
                }
                return measurementListToJson(m);
            };
            Json archives = Json::array();
            for (int a = 0; a < kArchives; ++a)
                archives.push_back(list(a + 1));
            updateStep(*db, id, Json{{"measurements", list(0)}, {"previousRecordings", archives}});
        }
    }
};

void settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Types one digit more and one less, alternately, so every keystroke changes the state.
void typeIntoTab(benchmark::State& state, calc::CalcTab tab, const char* field,
                 QWidget* (*tabOf)(calc::CalculatorPage&)) {
    Fixture f;
    calc::CalculatorPage page(f.services, *f.db);
    page.screen().link(f.session);
    page.resize(1280, 800);
    page.show();
    settle();
    page.screen().setTab(tab);
    settle();
    auto* edit = tabOf(page)->findChild<QLineEdit*>(QString::fromLatin1(field));
    if (!edit || !edit->isVisible()) {
        state.SkipWithError("field not shown");
        return;
    }
    edit->setFocus();
    edit->end(false);
    settle();
    bool grow = true;
    for (auto _ : state) {
        if (grow)
            QTest::keyClick(edit, Qt::Key_5);
        else
            QTest::keyClick(edit, Qt::Key_Backspace);
        grow = !grow;
        page.repaint();
    }
}

void BM_KeystrokeCurrentTab(benchmark::State& state) {
    typeIntoTab(state, calc::CalcTab::Ist, "field_3", // demand per day
                [](calc::CalculatorPage& p) -> QWidget* { return p.sideTab(calc::Side::Ist); });
}
BENCHMARK(BM_KeystrokeCurrentTab)->Unit(benchmark::kMillisecond);

void BM_KeystrokeTargetTab(benchmark::State& state) {
    typeIntoTab(state, calc::CalcTab::Ziel, "field_3",
                [](calc::CalculatorPage& p) -> QWidget* { return p.sideTab(calc::Side::Ziel); });
}
BENCHMARK(BM_KeystrokeTargetTab)->Unit(benchmark::kMillisecond);

void BM_KeystrokeInvestmentTab(benchmark::State& state) {
    typeIntoTab(state, calc::CalcTab::Invest, "investAmount0",
                [](calc::CalculatorPage& p) -> QWidget* { return p.investTab(); });
}
BENCHMARK(BM_KeystrokeInvestmentTab)->Unit(benchmark::kMillisecond);

// The overview has no fields: a typed value arriving while it is shown
// redraws the KPI table, tiles, chart, line balancing and cards.
void BM_ChangeWithOverviewShown(benchmark::State& state) {
    Fixture f;
    calc::CalculatorPage page(f.services, *f.db);
    page.screen().link(f.session);
    page.resize(1280, 800);
    page.show();
    settle();
    int demand = 100;
    for (auto _ : state) {
        page.screen().typeField(calc::Side::Ziel, calc::SideField::DemandPerDay, QString::number(++demand));
        page.repaint();
    }
}
BENCHMARK(BM_ChangeWithOverviewShown)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    paths::applyIdentity();
    QApplication app(argc, argv);
    i18n::Catalog::instance().setLanguage(QStringLiteral("en"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

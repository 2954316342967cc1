// The home screen with 10,000 recordings of 10 steps × 20 cycles each, beside
// an empty store: building the page up to its first paint, one keystroke in
// the search up to the repainted list, and one wheel step of scrolling up to
// the repainted view. The store is generated once per run in a temporary
// folder; generating 10,000 recordings takes a while.
//
// The real program is measured the same way by hand:
//   XDG_DATA_HOME=$T/data HOME=$T build/dev/bench/session_ui/home_store_fill 10000
//   XDG_DATA_HOME=$T/data HOME=$T QT_QPA_PLATFORM=offscreen /usr/bin/time -v timeout 6 build/dev/src/taktora
#include "app/router.h"
#include "app/services.h"
#include "app/theme.h"
#include "app/toasts.h"
#include "recording/recording_cursor.h"
#include "session/ui/session_list_page.h"
#include "session_store_fill.h"
#include "store/paths.h"
#include "store/preferences.h"

#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using namespace taktora;

constexpr int kLarge = 10000;

// Resident memory of this process in MB.
double residentMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    }
    return 0;
}

struct Store {
    QTemporaryDir dir;
    Preferences prefs{dir.filePath(QStringLiteral("prefs.ini"))};
    std::unique_ptr<Database> db = Database::open(dir.filePath(QStringLiteral("kata-db.sqlite")), &prefs);
    Toaster toaster;
    Router router;
    RecordingCursor cursor;
    ShellServices services{prefs, toaster, router, cursor, {}};
};

Store& storeWith(int sessions) {
    static std::map<int, std::unique_ptr<Store>> stores;
    auto& store = stores[sessions];
    if (!store) {
        store = std::make_unique<Store>();
        bench::fillSessions(*store->db, sessions);
    }
    return *store;
}

// The page as the window shows it: 1280 × 800, laid out and painted.
struct Home {
    SessionListPage page;
    explicit Home(Store& store) : page(store.services, *store.db) {
        page.resize(1280, 800);
        page.show();
        QCoreApplication::processEvents();
    }
    QScrollArea* scroll() const { return page.findChild<QScrollArea*>(); }
};

void BM_HomeBuildAndFirstPaint(benchmark::State& state) {
    Store& store = storeWith(int(state.range(0)));
    double rss = 0;
    for (auto _ : state) {
        Home home(store);
        benchmark::DoNotOptimize(home.page.grab());
        rss = residentMb();
    }
    state.counters["recordings"] = double(state.range(0));
    state.counters["rss_MB"] = rss;
}
BENCHMARK(BM_HomeBuildAndFirstPaint)->Arg(0)->Arg(kLarge)->Unit(benchmark::kMillisecond);

// Typing "schweissen" letter by letter and taking it back again: each
// iteration is one keystroke, from the changed text to the painted page.
void BM_SearchKeystroke(benchmark::State& state) {
    Store& store = storeWith(kLarge);
    Home home(store);
    QLineEdit* search = home.page.searchEdit();
    const QString word = QStringLiteral("schweissen");
    QStringList typed;
    for (int i = 0; i <= word.size(); ++i)
        typed << word.left(i);
    for (int i = word.size() - 1; i > 0; --i)
        typed << word.left(i);
    int next = 1;
    for (auto _ : state) {
        search->setText(typed[next]);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(home.page.grab());
        next = (next + 1) % typed.size();
    }
    state.counters["recordings"] = kLarge;
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

// One wheel step (three lines) down the list, from the scroll to the painted viewport.
void BM_ScrollStep(benchmark::State& state) {
    Store& store = storeWith(kLarge);
    Home home(store);
    QScrollArea* scroll = home.scroll();
    QScrollBar* bar = scroll->verticalScrollBar();
    const int step = 3 * bar->singleStep();
    for (auto _ : state) {
        bar->setValue(bar->value() + step >= bar->maximum() ? 0 : bar->value() + step);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(scroll->viewport()->grab());
    }
    state.counters["recordings"] = kLarge;
    state.counters["list_px"] = bar->maximum();
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    taktora::paths::applyIdentity();
    QApplication app(argc, argv);
    taktora::theme::apply(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

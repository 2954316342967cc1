// The coaching table over 5,000 reflections (answers of about 200
// characters, a measurability check, two metrics): reading the list, opening
// the table in a 1280 × 800 window, scrolling it a page at a time and
// changing its columns; and the memory that opening the table takes.
#include "app/router.h"
#include "app/services.h"
#include "app/toasts.h"
#include "coaching/coaching_columns.h"
#include "coaching/ui/coaching_table.h"
#include "coaching/ui/coaching_table_model.h"
#include "coaching/ui/frozen_table_view.h"
#include "recording/recording_cursor.h"
#include "store/database.h"
#include "store/paths.h"
#include "store/preferences.h"
#include "store/reflection_codec.h"
#include "store/reflection_queries.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using namespace taktora;

constexpr int kReflections = 5000;

QString sentence(int i, const char* topic) {
    return QStringLiteral(
               "%1 %2: Rüstzeit an Linie %3 liegt bei %4 Minuten, gemessen an fünf Vorgängen in der "
               "Frühschicht; Werkzeug fehlt oft am Platz und wird gesucht.\nZweite Zeile mit Details.")
        .arg(QString::fromLatin1(topic))
        .arg(i)
        .arg(i % 7)
        .arg(10 + i % 20);
}

// A store with 5,000 reflections, written in one go.
struct Store {
    QTemporaryDir dir;
    Preferences prefs{dir.filePath(QStringLiteral("prefs.ini"))};
    std::unique_ptr<Database> db = Database::open(dir.filePath(QStringLiteral("kata-db.sqlite")), &prefs);
    Toaster toaster;
    Router router;
    RecordingCursor cursor;
    ShellServices services{prefs, toaster, router, cursor, {}};

    Store() {
        std::vector<Json> records;
        records.reserve(kReflections);
        const QDate first(2012, 1, 1);
        for (int i = 0; i < kReflections; ++i) {
            Reflection r;
            r.date = first.addDays(i).toString(Qt::ISODate);
            r.targetState = sentence(i, "Ziel");
            r.currentState = sentence(i, "Ist");
            r.obstacles = sentence(i, "Hindernis");
            r.nextExperiment = sentence(i, "Experiment");
            r.learnings = sentence(i, "Lernen");
            r.measurability = Measurability{QStringLiteral("yes"), QStringLiteral("measured"),
                                            QStringLiteral("daily"), QStringLiteral("process")};
            KpiValues kpis{};
            kpis[size_t(CoachingKpi::CycleTime)] = 40 + i % 9;
            kpis[size_t(CoachingKpi::Oee)] = 70 + i % 11;
            r.kpis = kpis;
            r.createdAt = r.updatedAt = 1'700'000'000'000 + i;
            records.push_back(reflectionToJson(r));
        }
        db->insertMany("reflections", records);
    }
};

Store& store() {
    static Store s;
    return s;
}

long rssKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

void paint(QWidget& w) {
    benchmark::DoNotOptimize(w.grab());
}

void BM_ReadAllReflections(benchmark::State& state) {
    Store& s = store();
    for (auto _ : state)
        benchmark::DoNotOptimize(readAllReflections(*s.db));
    state.counters["rows"] = kReflections;
}
BENCHMARK(BM_ReadAllReflections)->Unit(benchmark::kMillisecond);

// Reading the list, building the table and painting its first screen.
void BM_OpenTable(benchmark::State& state) {
    Store& s = store();
    long growth = 0;
    for (auto _ : state) {
        const long before = rssKb();
        const ReflectionList list = readAllReflections(*s.db);
        CoachingTable table(s.services, *s.db);
        table.resize(1240, 700);
        table.setReflections(list);
        table.show();
        paint(table);
        growth = std::max(growth, rssKb() - before);
    }
    state.counters["rows"] = kReflections;
    state.counters["rss_growth_MB"] = double(growth) / 1024.0;
}
BENCHMARK(BM_OpenTable)->Unit(benchmark::kMillisecond)->Iterations(5);

struct OpenTable {
    Store& s = store();
    CoachingTable table{s.services, *s.db};
    OpenTable() {
        table.resize(1240, 700);
        table.setReflections(readAllReflections(*s.db));
        table.show();
        paint(table);
    }
};

// One page down and its paint, wrapping at the end.
void BM_ScrollPage(benchmark::State& state) {
    OpenTable t;
    QScrollBar* bar = t.table.view()->verticalScrollBar();
    for (auto _ : state) {
        const int next = bar->value() + bar->pageStep();
        bar->setValue(next > bar->maximum() ? 0 : next);
        paint(*t.table.view()->viewport());
    }
    state.counters["rows"] = kReflections;
}
BENCHMARK(BM_ScrollPage)->Unit(benchmark::kMillisecond);

// Showing and hiding one metric column, each followed by a paint.
void BM_ToggleColumn(benchmark::State& state) {
    OpenTable t;
    bool on = false;
    for (auto _ : state) {
        on = !on;
        t.table.setColumnVisible(QStringLiteral("oee"), on);
        paint(t.table);
    }
    t.table.setColumnVisible(QStringLiteral("oee"), false);
    state.counters["rows"] = kReflections;
}
BENCHMARK(BM_ToggleColumn)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    taktora::paths::applyIdentity();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

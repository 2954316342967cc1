// Grabs the coaching page in each mode (introduction, questions, live, table,
// empty), the answer dialog and the column chooser as PNG files in light and
// dark mode, German and English, 1280 and 600 px wide.
// Usage: coaching_gallery OUTDIR
#include "../store/store_fixture.h"
#include "../support/gallery_choice.h"
#include "app/router.h"
#include "app/services.h"
#include "app/theme.h"
#include "app/toasts.h"
#include "coaching/ui/answer_dialog.h"
#include "coaching/ui/coaching_page.h"
#include "coaching/ui/coaching_table.h"
#include "coaching/ui/column_chooser.h"
#include "coaching/ui/frozen_table_view.h"
#include "i18n/catalog.h"
#include "recording/recording_cursor.h"
#include "store/paths.h"
#include "store/reflection_ops.h"
#include "store/session_ops.h"

#include <cstdio>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>

using namespace taktora;
using coaching::CoachingMode;
using coaching::MeasurabilityField;

namespace {

void settle() {
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
}

struct Gallery {
    QDir out;
    int written = 0;

    void shot(QWidget& w, int width, const QString& name, int height = 800) {
        w.resize(width, height);
        w.show();
        settle();
        written += w.grab().save(out.filePath(name + QStringLiteral(".png"))) ? 1 : 0;
    }
};

Id seed(Database& db) {
    const Id session = createSession(db, {QStringLiteral("Montage Ventil B4"), QStringLiteral("2026-02-25"),
                                          QStringLiteral("Jana Berger"), QStringLiteral("Tom Keller")});
    const char* targets[] = {"Rüstzeit an Linie 3 unter 12 Minuten bis Ende April",
                             "Durchlaufzeit Wareneingang ≤ 2 Tage", "Fehlerquote beim Verpacken < 1 %",
                             "<b>Kein</b> Suchen nach Werkzeug mehr"};
    for (int i = 0; i < 4; ++i) {
        Reflection r;
        r.date = QStringLiteral("2026-03-0%1").arg(i + 1);
        r.sessionId = i == 0 ? session : 0;
        r.targetState = QString::fromUtf8(targets[i]);
        r.currentState = QStringLiteral("Im Schnitt 18 Minuten, gemessen an 5 Rüstvorgängen\nzweite Zeile");
        r.obstacles = i == 2 ? QString() : QStringLiteral("Werkzeugwagen steht nicht am Platz");
        r.nextExperiment = QStringLiteral("Schattenbrett für die fünf häufigsten Werkzeuge");
        r.learnings = i == 1 ? QString() : QStringLiteral("Freitag nach der Frühschicht messen");
        const char* levels[][2] = {
            {"yes", "measured"}, {"partial", "observed"}, {"no", "estimated"}, {"", ""}};
        if (i < 3)
            r.measurability =
                Measurability{QString::fromLatin1(levels[i][0]), QString::fromLatin1(levels[i][1]),
                              QStringLiteral("weekly"), QStringLiteral("process")};
        KpiValues kpis{};
        kpis[size_t(CoachingKpi::CycleTime)] = 42.5 + i;
        kpis[size_t(CoachingKpi::Oee)] = 71;
        r.kpis = kpis;
        saveReflection(db, r);
    }
    return session;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    paths::applyIdentity();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Usage: coaching_gallery OUTDIR\n");
        return 2;
    }
    Gallery g{QDir(QString::fromLocal8Bit(argv[1]))};
    QDir().mkpath(g.out.path());

    test::TempStore store;
    Toaster toaster;
    Router router;
    RecordingCursor cursor;
    ShellServices services{store.prefs, toaster, router, cursor, {}};
    Database& db = *store.db;
    coaching::writeCustomKpiDefs(store.prefs, {{QStringLiteral("Stückzahl"), QStringLiteral("Stk")}});

    for (const QString& lang : test::galleryLanguages()) {
        i18n::Catalog::instance().setLanguage(lang);
        for (bool dark : {false, true}) {
            theme::apply(dark);
            const QString suffix =
                QStringLiteral("%1-%2").arg(lang, dark ? QStringLiteral("dark") : QStringLiteral("light"));
            for (int width : test::galleryWidths()) {
                const QString tag = QStringLiteral("%1-%2").arg(width).arg(suffix);
                db.clear("reflections");
                db.clear("sessions");
                {
                    CoachingPage empty(services, db, 0);
                    empty.controller().cancel();
                    g.shot(empty, width, QStringLiteral("coaching-empty-") + tag);
                }
                const Id session = seed(db);
                CoachingPage page(services, db, session);
                g.shot(page, width, QStringLiteral("coaching-intro-") + tag, 1900);

                auto& c = page.controller();
                c.start();
                c.setAnswer(Question::TargetState,
                            QStringLiteral("Rüstzeit unter 12 Minuten bis Ende April"));
                c.toggleChecked(Question::TargetState, 0);
                c.toggleNotApplicable(Question::TargetState, 3);
                g.shot(page, width, QStringLiteral("coaching-q1-") + tag, 1500);
                c.next();
                c.setAnswer(Question::CurrentState, QStringLiteral("Im Schnitt 18 Minuten"));
                c.choose(MeasurabilityField::IsNumerical, QStringLiteral("partial"));
                c.choose(MeasurabilityField::DataSource, QStringLiteral("observed"));
                g.shot(page, width, QStringLiteral("coaching-q2-") + tag, 1700);
                c.goTo(5);
                c.setKpi(CoachingKpi::CycleTime, 42.5);
                c.setCustomValue(QStringLiteral("Stückzahl"), 120);
                g.shot(page, width, QStringLiteral("coaching-q5-") + tag, 1700);

                c.setMode(CoachingMode::Live);
                c.goTo(3);
                c.toggleTip(0);
                g.shot(page, width, QStringLiteral("coaching-live-") + tag, 1500);

                c.setMode(CoachingMode::Table);
                g.shot(page, width, QStringLiteral("coaching-table-") + tag);
                CoachingTable* table = page.coachingTable();
                if (AnswerDialog* dialog = table->openAnswer(0, 2)) {
                    settle();
                    g.written += dialog->grab().save(
                        g.out.filePath(QStringLiteral("coaching-answer-") + tag + ".png"));
                    dialog->startEditing();
                    settle();
                    g.written += dialog->grab().save(
                        g.out.filePath(QStringLiteral("coaching-answer-edit-") + tag + ".png"));
                    dialog->close();
                    settle();
                }
                table->openColumnChooser();
                settle();
                g.written += table->columnChooser()->grab().save(
                    g.out.filePath(QStringLiteral("coaching-columns-") + tag + ".png"));
                table->columnChooser()->hide();
                page.hide();

                // All reflections, with a metric column chosen.
                CoachingPage all(services, db, 0);
                all.controller().setMode(CoachingMode::Table);
                all.coachingTable()->setColumnVisible(QStringLiteral("zykluszeitSec"), true);
                g.shot(all, width, QStringLiteral("coaching-table-all-") + tag);
                QScrollBar* across = all.coachingTable()->view()->horizontalScrollBar();
                across->setValue(across->maximum());
                g.shot(all, width, QStringLiteral("coaching-table-right-") + tag);
                all.coachingTable()->setColumnVisible(QStringLiteral("zykluszeitSec"), false);
                all.hide();
            }
        }
    }
    std::printf("%d images written to %s\n", g.written, qPrintable(g.out.path()));
    return 0;
}

/*
 * Runs the start-up sequence. Before the shell it starts localisation, opens the database and
 * seeds samples; once the shell is shown it installs autosave, may schedule a background file
 * check and may open onboarding. The database, the autosave service and the tutorial decision live
 * in function-local statics, so they survive interface rebuilds and are set up once per run unless
 * reset. database() opens lazily, so any step may call it first. The file also registers the page
 * factory of each route.
 */
#include "app/startup.h"

#include "analysis/ui/analysis_page.h"
#include "app/icon_preview_page.h"
#include "app/page_registry.h"
#include "app/services.h"
#include "app/store_check.h"
#include "calculator/ui/calculator_page.h"
#include "coaching/ui/coaching_page.h"
#include "exchange/autosave_service.h"
#include "exchange/demo_data.h"
#include "guidance/ui/privacy_page.h"
#include "guidance/ui/terms_page.h"
#include "i18n/catalog.h"
#include "session/ui/session_list_page.h"
#include "session/ui/session_page.h"
#include "stopwatch/ui/stopwatch_page.h"
#include "store/database.h"
#include "store/paths.h"
#include "store/preferences.h"

#include <cstdlib>
#include <memory>
#include <QApplication>
#include <QDebug>
#include <QMessageBox>
#include <QTimer>

namespace taktora::startup {

// Localisation starts first so that the open-failure message can already be translated.
void runBeforeShell(Preferences& prefs) {
    startLocalisation(prefs);
    openDatabase();
    keepStoredDataPersistent();
    seedDemoData();
}

void runWhenShellShown(ShellServices& services) {
    installAutosaveHooks(); // once per run: it keeps its service across interface rebuilds
    // A background check is scheduled only when opening skipped the full check.
    if (!database().checkedAtOpen())
        checkStoreLater(database().filePath());
    openTutorialIfNeeded(services);
}

void startLocalisation(Preferences& prefs) {
    i18n::Catalog::instance().start(prefs);
}

namespace {
// Function-local static: the database is created on first use and lives until the program exits.
std::unique_ptr<Database>& runDatabase() {
    static std::unique_ptr<Database> db;
    return db;
}
} // namespace

void openDatabase() {
    // Once a database is held, later calls such as the one inside database() do nothing.
    if (runDatabase())
        return;
    const QString file = paths::databaseFile();
    try {
        runDatabase() = Database::open(file, &Preferences::instance());
    } catch (const OpenError& e) {
        showDatabaseOpenFailure(e.file(), e.reason());
        std::exit(EXIT_FAILURE);
    } catch (const std::exception& e) {
        showDatabaseOpenFailure(file, QString::fromUtf8(e.what()));
        std::exit(EXIT_FAILURE);
    }
}

Database& database() {
    openDatabase();
    return *runDatabase();
}

void showDatabaseOpenFailure(const QString& file, const QString& error) {
    qWarning().noquote() << "[Database] Cannot open" << file << ":" << error;
    QMessageBox box(QMessageBox::Critical, i18n::tr(QStringLiteral("startup.dbOpenFailedTitle")),
                    i18n::tr(QStringLiteral("startup.dbOpenFailed"),
                             {{QStringLiteral("file"), file}, {QStringLiteral("error"), error}}),
                    QMessageBox::Ok, QApplication::activeWindow());
    // Plain text makes a path or error containing markup characters show as written.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void keepStoredDataPersistent() {}

void seedDemoData() {
    try {
        // A count of zero means nothing was loaded and skips the log line.
        if (const int loaded = exchange::seedDemoData(database()))
            qInfo().noquote() << "[Seed] Loaded" << loaded << "sample recordings";
    } catch (const std::exception& e) {
        // An empty store is still a working one: the user simply starts without samples.
        qWarning().noquote() << "[Seed] Failed:" << e.what();
    }
}

namespace {
std::unique_ptr<exchange::AutosaveService>& runAutosave() {
    static std::unique_ptr<exchange::AutosaveService> service;
    return service;
}
} // namespace

void installAutosaveHooks() {
    if (runAutosave())
        return;
    try {
        // The service is stored before it is published as the instance. It is reset on failure, so
        // a later call can try again.
        runAutosave() = std::make_unique<exchange::AutosaveService>(database());
        runAutosave()->watchStore();
        exchange::AutosaveService::setInstance(runAutosave().get());
    } catch (const std::exception& e) {
        qWarning().noquote() << "[Autosave] Cannot follow the store:" << e.what();
        runAutosave().reset();
    }
}

// Flushes before destroying the service so that pending saves are written. A second call finds
// nothing and returns.
void finishAutosave() {
    if (!runAutosave())
        return;
    runAutosave()->flush();
    runAutosave().reset();
}

namespace {
bool& tutorialDecided() {
    static bool decided = false;
    return decided;
}
} // namespace

void openTutorialIfNeeded(ShellServices& services) {
    if (tutorialDecided())
        return;
    // Set before asking, so a rebuild while onboarding is open does not open it a second time.
    tutorialDecided() = true;
    if (!services.preferences().onboarded())
        services.openOnboarding();
}

void decideTutorialAgain() {
    tutorialDecided() = false;
}

void registerPages(PageRegistry& registry) {
    registry.registerPage(QStringLiteral("/icon-preview"), createIconPreviewPage);
    registry.registerPage(QStringLiteral("/"), [](const PageContext& ctx, QWidget* parent) -> QWidget* {
        return new SessionListPage(ctx.services, parent);
    });
    registry.registerPage(
        QStringLiteral("/session/:id"), [](const PageContext& ctx, QWidget* parent) -> QWidget* {
            return new SessionPage(ctx.services, SessionPage::parseId(ctx.params.value(QStringLiteral("id"))),
                                   parent);
        });
    registry.registerPage(QStringLiteral("/analysis"),
                          [](const PageContext& ctx, QWidget* parent) -> QWidget* {
                              return new analysis::AnalysisPage(ctx.services, parent);
                          });
    registry.registerPage(
        QStringLiteral("/calculator"), [](const PageContext& ctx, QWidget* parent) -> QWidget* {
            auto* page = new calc::CalculatorPage(ctx.services, ctx.services.database(), parent);
            // A recording handed over in the address is linked once; the address
            // then loses its parameters so that going back does not link it again.
            if (!ctx.query.isEmpty()) {
                // A sessionId that parses to a zero id links nothing, but the address is still
                // cleared.
                if (const Id id =
                        calc::CalculatorPage::parseSessionId(ctx.query.value(QStringLiteral("sessionId"))))
                    page->screen().link(id);
                Router* router = &ctx.services.router();
                // The zero timer runs the replace after the factory has returned the page. With
                // the page as context, the call is dropped if the page is destroyed first.
                QTimer::singleShot(0, page, [router] { router->replace(QStringLiteral("/calculator")); });
            }
            return page;
        });
    registry.registerPage(
        QStringLiteral("/coaching"),
        [](const PageContext& ctx, QWidget* parent) -> QWidget* {
            return new CoachingPage(
                ctx.services, CoachingPage::parseSessionId(ctx.query.value(QStringLiteral("sessionId"))),
                parent);
        },
        PageOptions{true});
    // Both addresses build the same stopwatch page.
    for (const QString& route : {QStringLiteral("/stopwatch"), QStringLiteral("/times")})
        registry.registerPage(route, [](const PageContext& ctx, QWidget* parent) -> QWidget* {
            return new StopwatchPage(ctx.services, parent);
        });
    registry.registerPage(QStringLiteral("/privacy"),
                          [](const PageContext& ctx, QWidget* parent) -> QWidget* {
                              return new PrivacyPage(ctx.services, parent);
                          });
    registry.registerPage(QStringLiteral("/terms"), [](const PageContext& ctx, QWidget* parent) -> QWidget* {
        return new TermsPage(ctx.services, parent);
    });
}

} // namespace taktora::startup

/*
 * Schedules one deferred integrity check of the data file. Five seconds after the first call, a
 * timer starts the check on a pool thread at lowest priority. A watcher owned by the application
 * then reports any damage text as an error toast on the main thread and deletes itself.
 */
#include "app/store_check.h"

#include "app/toasts.h"
#include "i18n/catalog.h"
#include "store/file_check.h"

#include <optional>
#include <QCoreApplication>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <QThread>
#include <QTimer>
#include <string>

namespace taktora::startup {
namespace {
// Leaves the first seconds of the run to the pages the user opens.
constexpr int kDelayMs = 5000;
} // namespace

void checkStoreLater(const QString& filePath) {
    static bool started = false;
    // Later calls and an empty path are ignored; the flag is set only once a non-empty path
    // arrives.
    if (started || filePath.isEmpty())
        return;
    started = true;
    QTimer::singleShot(kDelayMs, qApp, [filePath] {
        auto* watcher = new QFutureWatcher<std::optional<std::string>>(qApp);
        QObject::connect(watcher, &QFutureWatcher<std::optional<std::string>>::finished, watcher, [watcher] {
            const std::optional<std::string> damage = watcher->result();
            watcher->deleteLater();
            if (damage)
                toast(i18n::tr(QStringLiteral("startup.dbDamaged"),
                               {{QStringLiteral("error"), QString::fromStdString(*damage)}}),
                      ToastKind::Error);
        });
        watcher->setFuture(QtConcurrent::run([filePath]() -> std::optional<std::string> {
            QThread::currentThread()->setPriority(QThread::LowestPriority);
            auto damage = checkDatabaseFile(filePath);
            // The priority is restored because pool threads are reused by other tasks.
            QThread::currentThread()->setPriority(QThread::InheritPriority);
            return damage;
        }));
    });
}

} // namespace taktora::startup

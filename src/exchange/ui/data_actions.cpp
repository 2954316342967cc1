#include "exchange/ui/data_actions.h"

#include "app/dialogs.h"
#include "app/services.h"
#include "exchange/backup_format.h"
#include "exchange/backup_restore.h"
#include "exchange/read_messages.h"
#include "exchange/session_file.h"
#include "exchange/spreadsheet_import.h"
#include "exchange/spreadsheet_import_reader.h"
#include "exchange/ui/background_read.h"
#include "exchange/ui/read_progress.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/paths.h"

#include <optional>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>
#include <utility>

namespace taktora::dataActions {

namespace {

const QString kJsonFilter = QStringLiteral("JSON (*.json)");
const QString kImportFilter = QStringLiteral("JSON, Excel, CSV (*.json *.xlsx *.xlsm *.xls *.csv)");
// The share of the bar for reading the file; storing its records fills the rest.
constexpr int kReadShare = 700;

// The storing step a read hands back to this thread.
using Store = std::function<exchange::ReadSummary(Database&, const exchange::Progress&)>;

// What differs between a restore and an import.
struct FileRead {
    QString title;
    QString label;
    // Runs on a worker thread and touches no store of this thread: reads and
    // checks the whole file and hands back what stores it here, or stores it
    // itself through a connection of its own.
    std::function<Store(const QString& path, const exchange::Progress&)> read;
    // The reading's share of the bar; storing here fills the rest.
    int readShare = kReadShare;
    // Asked before the file is read.
    std::optional<dialogs::Confirmation> question;
    std::function<QString(const exchange::ReadSummary&)> success;
    std::function<QString(const QString& message)> failure;
    // After storing, instead of the success toast and the restart.
    std::function<void()> stored;
};

// Asks when there is a question, reads on a worker thread, stores on this
// thread. The callbacks run only while this build of the interface lives;
// `busy` only while `parent` does.
void run(ShellServices& services, Database& db, const QString& path, const std::function<void(bool)>& busy,
         QWidget* parent, const exchange::Progress& observer, FileRead job) {
    const QPointer<QWidget> page(parent);
    QObject* context = &services.events();
    if (job.question) {
        const dialogs::Confirmation question = *std::exchange(job.question, std::nullopt);
        dialogs::confirm(parent, question, context,
                         [&services, &db, path, busy, page, hasPage = parent != nullptr, observer, job] {
                             if (hasPage && !page)
                                 return;
                             run(services, db, path, busy, page, observer, job);
                         });
        return;
    }
    const auto setBusy = [page, hasPage = parent != nullptr, busy](bool on) {
        if (busy && (!hasPage || page))
            busy(on);
    };
    auto progress = std::make_shared<ReadProgress>(parent, job.title, job.label, observer);
    const auto fail = [&services, progress, setBusy, failure = job.failure](std::exception_ptr error) {
        progress->finish();
        setBusy(false);
        services.toast(failure(ShellServices::describe(error).first), ToastKind::Error);
    };
    setBusy(true);
    backgroundRead::run<Store>(
        context, [read = job.read, path](const exchange::Progress& p) { return read(path, p); },
        [progress, share = job.readShare](int perMille) {
            progress->setValue(perMille * share / exchange::kProgressScale);
        },
        [&services, &db, progress, setBusy, fail, job](backgroundRead::Outcome<Store> outcome) {
            if (outcome.error) {
                fail(outcome.error);
                return;
            }
            exchange::ReadSummary summary;
            try {
                summary = (*outcome.value)(db, progress->storing(job.readShare));
            } catch (...) {
                fail(std::current_exception());
                return;
            }
            progress->finish();
            setBusy(false);
            if (job.stored) {
                job.stored();
                return;
            }
            services.toast(job.success(summary), ToastKind::Success);
            services.restartInterface();
        });
}

} // namespace

void backup(ShellServices& services, Database& db, QWidget* parent) {
    const Texts tr(services, QStringLiteral("common"));
    const QString proposed = QDir(paths::documentsFolder()).filePath(exchange::backupFileName(nowMs()));
    dialogs::chooseSaveFile(
        parent, {tr("actions.backup"), proposed, kJsonFilter}, parent, [&services, &db](QString path) {
            const Texts tr(services, QStringLiteral("common"));
            try {
                exchange::writeToPath(exchange::BackupFormat(), db, path);
            } catch (...) {
                services.toast(ShellServices::describe(std::current_exception()).first, ToastKind::Error);
                return;
            }
            services.toast(tr("export.backupSaved", {{QStringLiteral("file"), QFileInfo(path).fileName()}}),
                           ToastKind::Success);
        });
}

void restore(ShellServices& services, Database& db, QWidget* parent, const std::function<void(bool)>& busy) {
    const Texts tr(services, QStringLiteral("common"));
    // A fresh chooser each time, so the same file can be chosen again.
    dialogs::chooseOpenFile(
        parent, {tr("actions.restore"), paths::documentsFolder(), kJsonFilter}, parent,
        [&services, &db, parent, busy](QString path) { restoreFile(services, db, path, busy, parent); });
}

void restoreFile(ShellServices& services, Database& db, const QString& path,
                 const std::function<void(bool)>& busy, QWidget* parent, const exchange::Progress& progress) {
    const Texts tr(services, QStringLiteral("common"));
    const Texts session(services, QStringLiteral("session"));
    FileRead job;
    job.title = tr("actions.restore");
    job.label = session("home.restoring");
    // Reading and storing overlap, so both run on the worker, through a
    // connection of its own; this thread's connection sees the commit.
    job.read = [&db](const QString& file, const exchange::Progress& p) -> Store {
        const exchange::ReadSummary counts =
            exchange::restoreBackupFile(*Database::openAlongside(db), file, p);
        return [counts](Database&, const exchange::Progress&) { return counts; };
    };
    job.readShare = exchange::kProgressScale;
    // The file is named in the title: the question says what it acts on.
    job.question = dialogs::Confirmation{QFileInfo(path).fileName(), tr("confirm.overwriteData"),
                                         tr("actions.restore"), tr("actions.cancel")};
    job.success = &exchange::restoreSuccessText;
    job.failure = &exchange::restoreFailedText;
    run(services, db, path, busy, parent, progress, std::move(job));
}

void import(ShellServices& services, Database& db, QWidget* parent, const std::function<void(bool)>& busy) {
    const Texts tr(services, QStringLiteral("common"));
    dialogs::chooseOpenFile(
        parent, {tr("actions.import"), paths::documentsFolder(), kImportFilter}, parent,
        [&services, &db, parent, busy](QString path) { importFile(services, db, path, busy, parent); });
}

void importFile(ShellServices& services, Database& db, const QString& path,
                const std::function<void(bool)>& busy, QWidget* parent, const exchange::Progress& progress) {
    const Texts session(services, QStringLiteral("session"));
    if (!path.endsWith(QStringLiteral(".json"))) {
        importSpreadsheet(services, db, path, exchange::spreadsheetImportReader(), busy, parent, progress);
        return;
    }
    FileRead job;
    job.title = services.tr(QStringLiteral("actions.import"));
    job.label = session("home.importing");
    job.read = [](const QString& file, const exchange::Progress& p) -> Store {
        std::shared_ptr<exchange::PreparedImport> prepared = exchange::readSessionFile(file, p);
        return [prepared](Database& target, const exchange::Progress& storing) {
            return exchange::applyImport(target, *prepared, storing);
        };
    };
    job.success = &exchange::importSuccessText;
    job.failure = &exchange::importFailedText;
    run(services, db, path, busy, parent, progress, std::move(job));
}

void importSpreadsheet(ShellServices& services, Database& db, const QString& path,
                       exchange::SheetReader reader, const std::function<void(bool)>& busy, QWidget* parent,
                       const exchange::Progress& progress) {
    const Texts session(services, QStringLiteral("session"));
    FileRead job;
    job.title = services.tr(QStringLiteral("actions.import"));
    job.label = session("home.importing");
    auto newId = std::make_shared<Id>(0);
    job.read = [reader = std::move(reader), newId](const QString& file,
                                                   const exchange::Progress& p) -> Store {
        std::shared_ptr<exchange::PreparedSpreadsheet> prepared =
            exchange::readSpreadsheetImport(file, reader);
        return [prepared, newId](Database& target, const exchange::Progress&) {
            *newId = exchange::applySpreadsheetImport(target, *prepared);
            return exchange::ReadSummary{1, int(prepared->steps.size()), prepared->calcState ? 1 : 0, 0};
        };
    };
    job.failure = &exchange::importFailedText;
    // The new session opens; its page is the message.
    job.stored = [&services, newId] { services.navigate(QStringLiteral("/session/%1").arg(*newId)); };
    run(services, db, path, busy, parent, progress, std::move(job));
}

} // namespace taktora::dataActions

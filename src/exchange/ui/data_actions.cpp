#include "exchange/ui/data_actions.h"

#include "app/services.h"
#include "exchange/backup_format.h"
#include "exchange/session_file.h"
#include "exchange/ui/read_progress.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/paths.h"
#include "store/error.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace taktora::dataActions {

namespace {
const QString kSessionNs = QStringLiteral("session");

// The message of anything a store or file operation threw.
QString messageOf(std::exception_ptr error) { return ShellServices::describe(error).first; }
} // namespace

bool confirm(ShellServices& services, QWidget* parent, const QString& text, const QString& confirmLabel) {
    QMessageBox box(QMessageBox::Question, QString(), text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton(confirmLabel, QMessageBox::AcceptRole);
    QPushButton* no = box.addButton(services.tr(QStringLiteral("actions.cancel")), QMessageBox::RejectRole);
    yes->setAccessibleName(yes->text());
    no->setAccessibleName(no->text());
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void backup(ShellServices& services, Database& db, QWidget* parent) {
    const QString proposed = exchange::backupFileName(nowMs());
    const QString path = QFileDialog::getSaveFileName(parent, services.tr(QStringLiteral("actions.backup")),
                                                      QDir(paths::documentsFolder()).filePath(proposed),
                                                      QStringLiteral("JSON (*.json)"));
    if (path.isEmpty())
        return;
    try {
        exchange::writeToPath(exchange::BackupFormat(), db, path);
    } catch (...) {
        services.toast(messageOf(std::current_exception()), ToastKind::Error);
    }
}

void restore(ShellServices& services, Database& db, QWidget* parent, const std::function<void(bool)>& busy) {
    // A fresh chooser each time, so the same file can be chosen again.
    const QString path = QFileDialog::getOpenFileName(parent, services.tr(QStringLiteral("actions.restore")),
                                                      paths::documentsFolder(), QStringLiteral("JSON (*.json)"));
    if (path.isEmpty())
        return;
    if (!confirm(services, parent, services.tr(QStringLiteral("confirm.overwriteData")),
                 services.tr(QStringLiteral("actions.restore"))))
        return;
    restoreFile(services, db, path, busy, parent);
}

void restoreFile(ShellServices& services, Database& db, const QString& path, const std::function<void(bool)>& busy,
                 QWidget* parent, const exchange::Progress& progress) {
    busy(true);
    ReadProgress window(parent, services.tr(QStringLiteral("actions.restore")),
                        services.tr(QStringLiteral("home.restoring"), {}, kSessionNs), progress);
    try {
        const exchange::ReadSummary summary = exchange::restoreBackupFile(db, path, window.sink());
        window.finish();
        busy(false);
        services.toast(services.tr(QStringLiteral("home.restoreSuccess"),
                                   {{QStringLiteral("sessions"), summary.sessions},
                                    {QStringLiteral("steps"), summary.steps},
                                    {QStringLiteral("snapshots"), summary.snapshots}},
                                   kSessionNs),
                       ToastKind::Success);
        services.restartInterface();
    } catch (...) {
        window.finish();
        busy(false);
        services.toast(services.tr(QStringLiteral("import.restoreFailed")) + QLatin1Char(' ') +
                           messageOf(std::current_exception()),
                       ToastKind::Error);
    }
}

void import(ShellServices& services, Database& db, QWidget* parent, const std::function<void(bool)>& busy) {
    const QString path = QFileDialog::getOpenFileName(
        parent, services.tr(QStringLiteral("actions.import")), paths::documentsFolder(),
        QStringLiteral("Taktora (*.xlsx *.xlsm *.xls *.csv *.json)"));
    if (path.isEmpty())
        return;
    importFile(services, db, path, busy, parent);
}

void importFile(ShellServices& services, Database& db, const QString& path, const std::function<void(bool)>& busy,
                QWidget* parent, const exchange::Progress& progress) {
    if (!path.endsWith(QStringLiteral(".json"))) {
        // The spreadsheet reader is not part of this version yet.
        services.toast(services.tr(QStringLiteral("home.comingSoon"), {}, kSessionNs), ToastKind::Info);
        return;
    }
    busy(true);
    ReadProgress window(parent, services.tr(QStringLiteral("actions.import")),
                        services.tr(QStringLiteral("home.importing"), {}, kSessionNs), progress);
    try {
        const exchange::ReadSummary summary = exchange::importSessionFile(db, path, window.sink());
        window.finish();
        busy(false);
        services.toast(services.tr(QStringLiteral("import.success"), {{QStringLiteral("count"), summary.sessions}}),
                       ToastKind::Success);
        services.restartInterface();
    } catch (...) {
        window.finish();
        busy(false);
        services.toast(services.tr(QStringLiteral("import.failed")) + QLatin1Char(' ') +
                           messageOf(std::current_exception()),
                       ToastKind::Error);
    }
}

} // namespace taktora::dataActions

#include "exchange/autosave_service.h"

#include "exchange/autosave_file.h"
#include "exchange/autosave_watch.h"
#include "i18n/catalog.h"
#include "store/autosave_targets.h"
#include "store/clock.h"
#include "store/database.h"

#include <QDebug>
#include <QDir>

namespace taktora::exchange {
namespace {
AutosaveService* g_instance = nullptr;
}

AutosaveService::AutosaveService(Database& db, std::unique_ptr<AutosaveTimers> timers,
                                 std::unique_ptr<AutosaveWriter> writer, QObject* parent)
    : QObject(parent), m_db(db), m_timers(timers ? std::move(timers) : std::make_unique<QtAutosaveTimers>()),
      m_writer(writer ? std::move(writer) : std::make_unique<ThreadedAutosaveWriter>()) {}

AutosaveService::~AutosaveService() {
    if (g_instance == this)
        g_instance = nullptr;
}

AutosaveService* AutosaveService::instance() {
    return g_instance;
}

void AutosaveService::setInstance(AutosaveService* service) {
    g_instance = service;
}

void AutosaveService::schedule(Id sessionId) {
    m_pending.insert(sessionId);
    m_timers->start(sessionId, kQuietPeriodMs, [this, sessionId] { quietPeriodEnded(sessionId); });
}

void AutosaveService::quietPeriodEnded(Id sessionId) {
    // A restore or import is part way through its transaction: its records
    // are not final yet, so wait another quiet period.
    if (m_db.inTransaction()) {
        schedule(sessionId);
        return;
    }
    m_pending.erase(sessionId);
    save(sessionId);
}

void AutosaveService::save(Id sessionId) {
    const std::optional<QString> folder = target(sessionId);
    if (!folder)
        return;
    if (m_saving.count(sessionId)) {
        m_again.insert(sessionId);
        return;
    }
    std::optional<AutosaveSnapshot> snapshot;
    try {
        snapshot = readAutosaveSnapshot(m_db, sessionId, nowMs());
    } catch (const std::exception& e) {
        fail(sessionId, QString::fromUtf8(e.what()));
        return;
    }
    if (!snapshot)
        return; // deleted: its target stays, but there is nothing to write
    setStatus(sessionId, {AutosaveStatus::State::Saving, 0, {}});
    AutosaveJob job{*folder, autosaveFileName(sessionId), std::move(*snapshot)};
    m_saving.insert(sessionId);
    m_writer->write(std::move(job),
                    [this, sessionId](const AutosaveWriteResult& result) { finished(sessionId, result); });
}

void AutosaveService::finished(Id sessionId, const AutosaveWriteResult& result) {
    using Outcome = AutosaveWriteResult::Outcome;
    m_saving.erase(sessionId);
    switch (result.outcome) {
    case Outcome::Written:
        setStatus(sessionId, {AutosaveStatus::State::Saved, nowMs(), {}});
        break;
    case Outcome::PermissionDenied:
        // The user has to choose a folder again; the page shows its button once more.
        try {
            removeAutosaveTarget(m_db, sessionId);
        } catch (const std::exception& e) {
            qWarning().noquote() << "[Autosave] Cannot remove the target of session" << sessionId << ":"
                                 << e.what();
        }
        fail(sessionId, QStringLiteral("Permission denied"));
        break;
    case Outcome::FolderMissing:
        fail(sessionId, i18n::tr(QStringLiteral("autosave.folderMissing"),
                                 {{QStringLiteral("folder"),
                                   QDir::toNativeSeparators(target(sessionId).value_or(QString()))}},
                                 QStringLiteral("session")));
        break;
    case Outcome::Failed:
        fail(sessionId, result.detail.isEmpty() ? QStringLiteral("Unknown error") : result.detail);
        break;
    }
    if (m_again.erase(sessionId))
        save(sessionId);
}

void AutosaveService::fail(Id sessionId, const QString& message) {
    qWarning().noquote()
        << QStringLiteral("[Autosave] Failed for session %1: %2").arg(sessionId).arg(message);
    setStatus(sessionId, {AutosaveStatus::State::Error, 0, message});
}

void AutosaveService::setStatus(Id sessionId, AutosaveStatus status) {
    m_status[sessionId] = std::move(status);
    Q_EMIT statusChanged(sessionId);
}

void AutosaveService::setTarget(Id sessionId, const QString& folder) {
    setAutosaveTarget(m_db, sessionId, folder);
}

std::optional<QString> AutosaveService::target(Id sessionId) const {
    return autosaveTarget(m_db, sessionId);
}

AutosaveStatus AutosaveService::status(Id sessionId) const {
    const auto it = m_status.find(sessionId);
    return it == m_status.end() ? AutosaveStatus{} : it->second;
}

void AutosaveService::watchStore() {
    if (!m_watch)
        m_watch = std::make_unique<AutosaveWatch>(m_db, [this](Id sessionId) { schedule(sessionId); });
}

void AutosaveService::flush() {
    const std::set<Id> pending = m_pending;
    for (Id sessionId : pending) {
        m_timers->stop(sessionId);
        m_pending.erase(sessionId);
    }
    // Writes already running first: their follow-ups join the queue as they end.
    m_writer->finishAll();
    for (Id sessionId : pending)
        save(sessionId);
    m_writer->finishAll();
}

} // namespace taktora::exchange

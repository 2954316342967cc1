/*
 * Checks typed takt text and writes it for the chosen session. It skips the write when the value
 * equals the stored takt, and it turns a storage exception into writeFailed instead of letting it
 * escape.
 */
#include "analysis/takt_controller.h"

#include "analysis/bottleneck_takt.h"
#include "store/session_ops.h"

namespace taktora::analysis {

TaktController::TaktController(Database& db, QObject* parent) : QObject(parent), m_db(db) {}

void TaktController::setSession(Id sessionId, std::optional<double> storedTaktSec) {
    m_session = sessionId;
    m_stored = storedTaktSec && *storedTaktSec > 0 ? storedTaktSec : std::nullopt;
}

bool TaktController::commit(const QString& text) {
    const auto seconds = parseTaktInput(text);
    if (!seconds || m_session == 0)
        return false;
    // The takt is unchanged, so nothing is written, yet the text still counts as stored.
    if (seconds == m_stored)
        return true;
    try {
        return setTargetTakt(m_db, m_session, seconds);
    } catch (const std::exception& e) {
        Q_EMIT writeFailed(QString::fromUtf8(e.what()));
        return false;
    }
}

} // namespace taktora::analysis

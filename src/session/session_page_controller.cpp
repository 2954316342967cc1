/*
 * Gathers one session's page state from three live queries on the same id and passes their
 * `updated` and `failed` signals on as `changed` and `queryFailed`. The read methods return
 * whatever each query last delivered, so callers re-read them after `changed`. `saveHeader` writes
 * through the store and turns a thrown exception into `errorOccurred` plus a false result. The
 * undo history is a Qt child of the controller, so it is destroyed with it.
 */
#include "session/session_page_controller.h"

#include "recording/recording_actions.h"
#include "store/database.h"
#include "store/session_ops.h"

namespace taktora {

SessionPageController::SessionPageController(Database& db, Id sessionId, QObject* parent)
    : QObject(parent), m_db(db), m_id(sessionId), m_history(new StepEditHistory(this)) {
    m_session = watchSession(m_db, m_id);
    m_steps = watchSteps(m_db, m_id);
    m_reflections = watchReflections(m_db, m_id);
    // The casts give the initializer list one element type, so a single pair of connects serves
    // all three queries.
    for (LiveQueryBase* q :
         {static_cast<LiveQueryBase*>(m_session.get()), static_cast<LiveQueryBase*>(m_steps.get()),
          static_cast<LiveQueryBase*>(m_reflections.get())}) {
        connect(q, &LiveQueryBase::updated, this, &SessionPageController::changed);
        connect(q, &LiveQueryBase::failed, this, &SessionPageController::queryFailed);
    }
}

SessionPageController::~SessionPageController() = default;

const std::optional<Session>& SessionPageController::session() const {
    return m_session->result();
}

const StepList& SessionPageController::steps() const {
    return m_steps->result();
}

const ReflectionList& SessionPageController::reflections() const {
    return m_reflections->result();
}

bool SessionPageController::hasCurrentTimes() const {
    return taktora::hasCurrentTimes(steps());
}

QString SessionPageController::coachingAddress() const {
    // For id 42 this gives "/coaching?sessionId=42".
    return QStringLiteral("/coaching?sessionId=%1").arg(m_id);
}

bool SessionPageController::saveHeader(const SessionHeader& header) {
    try {
        updateSessionHeader(m_db, m_id, header);
        return true;
    } catch (const std::exception& e) {
        // The exception text is taken as UTF-8 and passed on unchanged.
        Q_EMIT errorOccurred(QString::fromUtf8(e.what()));
        return false;
    }
}

} // namespace taktora

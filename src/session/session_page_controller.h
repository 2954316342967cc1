#pragma once
#include "recording/undo/step_edit_history.h"
#include "store/live_query.h"
#include "store/queries.h"
#include "store/records.h"
#include "store/reflection_queries.h"

#include <memory>
#include <optional>
#include <QObject>
#include <vector>

namespace taktora {

class Database;

// The session page without its widgets: the session, its steps and its
// reflections as live queries, the header edit and the page's undo history
// (one per open page; the recording view's edits go into it). Failed writes
// are announced with errorOccurred.
class SessionPageController : public QObject {
    Q_OBJECT
public:
    SessionPageController(Database& db, Id sessionId, QObject* parent = nullptr);
    ~SessionPageController() override;

    Id sessionId() const { return m_id; }
    // False while no session with the id exists (also for id 0).
    bool exists() const { return session().has_value(); }
    const std::optional<Session>& session() const;
    const StepList& steps() const;
    // The live steps, for the recording view of the same page: one read of 150 steps, not two.
    std::shared_ptr<LiveQuery<StepList>> stepsQuery() const { return m_steps; }
    StepEditHistory& history() const { return *m_history; }
    // Newest `createdAt` first.
    const ReflectionList& reflections() const;
    // Whether the current recording holds a time: coaching needs one.
    bool hasCurrentTimes() const;
    // "/coaching?sessionId=<id>"
    QString coachingAddress() const;

    // Stores the edited header; false (after errorOccurred) where the store refused it.
    bool saveHeader(const SessionHeader& header);

Q_SIGNALS:
    // One of the three queries delivered a new result.
    void changed();
    void errorOccurred(const QString& message);
    void queryFailed(const QString& message);

private:
    Database& m_db;
    Id m_id;
    std::unique_ptr<LiveQuery<std::optional<Session>>> m_session;
    std::shared_ptr<LiveQuery<StepList>> m_steps;
    std::unique_ptr<LiveQuery<ReflectionList>> m_reflections;
    StepEditHistory* m_history = nullptr;
};

} // namespace taktora

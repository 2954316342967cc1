#pragma once
#include "store/edit_history.h"
#include "store/records.h"

#include <optional>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <vector>

namespace taktora {
class Database;
}

namespace taktora::analysis {

// The value panel's writes: a click on a category sets it, a click on the
// chosen one clears it. Only steps handed to the panel, and stored ones, take
// clicks. Every change is kept in the edit history for undo.
class ValueController : public QObject {
    Q_OBJECT
public:
    explicit ValueController(Database& db, QObject* parent = nullptr);

    // The page's history; until one is set the controller keeps its own.
    void setHistory(EditHistory* history);
    EditHistory& history() const { return *m_history; }

    void setSteps(const std::vector<Step>& steps);
    // The category position of a handed step (see valueCategories()), if any.
    std::optional<int> categoryOf(Id stepId) const;
    // Returns whether something was stored.
    bool choose(Id stepId, int category);

Q_SIGNALS:
    void writeFailed(const QString& message);

private:
    Database& m_db;
    QPointer<EditHistory> m_history;
    QHash<Id, std::optional<int>> m_categories;
    QHash<Id, std::optional<QString>> m_stored; // as stored, also a value outside the three
};

} // namespace taktora::analysis

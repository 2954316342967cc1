#pragma once
#include "store/records.h"

#include <optional>
#include <QHash>
#include <QObject>
#include <vector>

namespace taktora {
class Database;
}

namespace taktora::analysis {

// The value panel's writes: a click on a category sets it, a click on the
// chosen one clears it. Only steps handed to the panel, and stored ones, take clicks.
class ValueController : public QObject {
    Q_OBJECT
public:
    explicit ValueController(Database& db, QObject* parent = nullptr);

    void setSteps(const std::vector<Step>& steps);
    // The category position of a handed step (see valueCategories()), if any.
    std::optional<int> categoryOf(Id stepId) const;
    // Returns whether something was stored.
    bool choose(Id stepId, int category);

Q_SIGNALS:
    void writeFailed(const QString& message);

private:
    Database& m_db;
    QHash<Id, std::optional<int>> m_categories;
};

} // namespace taktora::analysis

/*
 * Declares the undo step for a step's value category. It holds the database, the step id and the
 * category before and after, either of which may be nullopt for none.
 */
#pragma once
#include "store/edit_history.h"
#include "store/records.h"

#include <optional>

namespace taktora {
class Database;
}

namespace taktora::analysis {

// Choosing or clearing a step's value category.
class ValueCategoryCommand : public EditCommand {
public:
    ValueCategoryCommand(Database& db, Id stepId, std::optional<QString> before,
                         std::optional<QString> after);

protected:
    void apply(bool forward) override;

private:
    Database& m_db;
    Id m_step;
    std::optional<QString> m_before;
    std::optional<QString> m_after;
};

} // namespace taktora::analysis

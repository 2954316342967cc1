/*
 * Undoable edit that writes a step's value category: a forward apply stores m_after and a backward
 * one stores m_before, where nullopt clears the category.
 */
#include "analysis/value_category_command.h"

#include "store/error.h"
#include "store/step_ops.h"

namespace taktora::analysis {

ValueCategoryCommand::ValueCategoryCommand(Database& db, Id stepId, std::optional<QString> before,
                                           std::optional<QString> after)
    : EditCommand(QStringLiteral("session:analysis.undo.valueCategory")), m_db(db), m_step(stepId),
      m_before(std::move(before)), m_after(std::move(after)) {}

void ValueCategoryCommand::apply(bool forward) {
    // A false result means the step is gone; it is thrown as an Error.
    if (!setValueCategory(m_db, m_step, forward ? m_after : m_before))
        throw Error("The step of this value category no longer exists");
}

} // namespace taktora::analysis

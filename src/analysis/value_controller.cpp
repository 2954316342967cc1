/*
 * Keeps the value category of each step handed over, sets or clears it in the store on a click,
 * and records each write in the edit history. setSteps must run first, because choose refuses any
 * step it was not given.
 */
#include "analysis/value_controller.h"

#include "analysis/value_category_command.h"
#include "analysis/value_summary.h"
#include "store/edit_history.h"
#include "store/step_ops.h"

namespace taktora::analysis {

ValueController::ValueController(Database& db, QObject* parent)
    : QObject(parent), m_db(db), m_history(new EditHistory(this)) {}

void ValueController::setHistory(EditHistory* history) {
    // A null history falls back to a fresh one owned by the controller.
    m_history = history ? history : new EditHistory(this);
}

void ValueController::setSteps(const std::vector<Step>& steps) {
    m_categories.clear();
    m_stored.clear();
    for (const Step& s : steps)
        if (s.id != 0) {
            m_categories.insert(s.id, valueCategoryIndex(s.valueCategory));
            m_stored.insert(s.id, s.valueCategory);
        }
}

std::optional<int> ValueController::categoryOf(Id stepId) const {
    return m_categories.value(stepId);
}

bool ValueController::choose(Id stepId, int category) {
    const auto& list = valueCategories();
    if (stepId == 0 || !m_categories.contains(stepId) || category < 0 || category >= int(list.size()))
        return false;
    // A click on the chosen category clears it. For example, with category 1 set, choosing 1
    // stores nullopt and choosing 2 stores "waste".
    const bool clear = m_categories.value(stepId) == category;
    const auto value =
        clear ? std::nullopt : std::optional<QString>(QString::fromLatin1(list[std::size_t(category)].key));
    try {
        if (!setValueCategory(m_db, stepId, value))
            return false;
        if (m_history)
            m_history->record(
                std::make_unique<ValueCategoryCommand>(m_db, stepId, m_stored.value(stepId), value));
        // Until the steps come back from the store, a second click acts on this choice.
        m_categories.insert(stepId, clear ? std::nullopt : std::optional<int>(category));
        m_stored.insert(stepId, value);
        return true;
    } catch (const std::exception& e) {
        Q_EMIT writeFailed(QString::fromUtf8(e.what()));
        return false;
    }
}

} // namespace taktora::analysis

#include "analysis/value_controller.h"

#include "analysis/value_summary.h"
#include "store/step_ops.h"

namespace taktora::analysis {

ValueController::ValueController(Database& db, QObject* parent) : QObject(parent), m_db(db) {}

void ValueController::setSteps(const std::vector<Step>& steps) {
    m_categories.clear();
    for (const Step& s : steps)
        if (s.id != 0)
            m_categories.insert(s.id, valueCategoryIndex(s.valueCategory));
}

std::optional<int> ValueController::categoryOf(Id stepId) const {
    return m_categories.value(stepId);
}

bool ValueController::choose(Id stepId, int category) {
    const auto& list = valueCategories();
    if (stepId == 0 || !m_categories.contains(stepId) || category < 0 || category >= int(list.size()))
        return false;
    const bool clear = m_categories.value(stepId) == category;
    const auto value =
        clear ? std::nullopt : std::optional<QString>(QString::fromLatin1(list[std::size_t(category)].key));
    try {
        return setValueCategory(m_db, stepId, value);
    } catch (const std::exception& e) {
        Q_EMIT writeFailed(QString::fromUtf8(e.what()));
        return false;
    }
}

} // namespace taktora::analysis

#pragma once
#include <optional>
#include <QString>
#include <QStringList>
#include <vector>

namespace taktora::analysis {
class DashboardLayout;

// The library of improvement methods: nineteen methods in five categories,
// each with a goal, approach steps, usage and a tip in the catalog
// (namespace `session`, domain aware).
inline const QString kAllCategories = QStringLiteral("all");

struct MethodCategory {
    QString key;
    QString labelKey;
};
// In filter order, `all` first (a filter value only).
const std::vector<MethodCategory>& methodCategories();

struct Method {
    QString id;
    QString category;
    QString group; // where its texts live: the id, but `tpmDesc` for `tpm`
    QString nameKey() const { return QStringLiteral("methods.name.") + id; }
    QString categoryKey() const { return QStringLiteral("methods.") + category; }
    // `field` is one of methodFields().
    QString textKey(const QString& field) const {
        return QStringLiteral("methods.") + group + QLatin1Char('.') + field;
    }
};

// In library order.
const std::vector<Method>& methods();
const Method* findMethod(const QString& id);
// The methods of `category` in library order; all of them for `all`.
std::vector<const Method*> methodsIn(const QString& category);

struct MethodField {
    QString field;      // "goal", "steps", "usage", "tip"
    QString headingKey; // "methods.fieldGoal" …
};
// In display order.
const std::vector<MethodField>& methodFields();

// The approach steps of a steps text: one per line, empty lines dropped.
QStringList methodSteps(const QString& stepsText);

// The dashboard widget that holds the method's checklist.
QString methodWidgetId(const QString& methodId);
bool isOnDashboard(const DashboardLayout& layout, const QString& methodId);
// Puts the method's checklist on the dashboard; nullopt when it is there
// already, ten user widgets exist or the id is no method.
std::optional<QString> addMethodToDashboard(DashboardLayout& layout, const QString& methodId);

// The checklist's progress: "2/5 (40%)".
struct ChecklistProgress {
    int ticked = 0;
    int all = 0;
    int percent = 0;
    QString text;
};
// Indices outside the list or given twice count once or not at all.
ChecklistProgress checklistProgress(int stepCount, const std::vector<int>& checkedSteps);
// A tick: the index added or removed, the others kept in their order.
std::vector<int> toggleChecked(const std::vector<int>& checkedSteps, int index);

} // namespace taktora::analysis

/*
 * Holds the fixed library of improvement methods, their categories and text fields, and links a
 * method to its checklist widget on the dashboard. The lists are function-local statics built on
 * first call, so the Method pointers from findMethod and methodsIn stay valid for the whole
 * program. Catalog keys are composed from each method's id, category and group; checklist state is
 * a plain list of ticked step indices that toggleChecked edits and checklistProgress counts.
 */
#include "analysis/methods_library.h"

#include "analysis/dashboard_layout.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace taktora::analysis {
namespace {

QString s(const char* text) {
    return QString::fromLatin1(text);
}

// Without a group the method's texts live under its own id.
Method method(const char* id, const char* category, const char* group = nullptr) {
    return {s(id), s(category), s(group ? group : id)};
}

} // namespace

const std::vector<MethodCategory>& methodCategories() {
    static const std::vector<MethodCategory> all{
        {kAllCategories, s("methods.allCategories")},
        {s("kaizen"), s("methods.kaizen")},
        {s("sixSigma"), s("methods.sixSigma")},
        {s("lean"), s("methods.lean")},
        {s("tpm"), s("methods.tpm")},
        {s("quality"), s("methods.quality")},
    };
    return all;
}

const std::vector<Method>& methods() {
    static const std::vector<Method> all{
        method("5s", "kaizen"),
        method("pdca", "kaizen"),
        method("gemba", "kaizen"),
        method("standardWork", "kaizen"),
        method("dmaic", "sixSigma"),
        method("fmea", "sixSigma"),
        method("spc", "sixSigma"),
        method("5why", "sixSigma"),
        method("kanban", "lean"),
        method("vsm", "lean"),
        method("smed", "lean"),
        method("onePieceFlow", "lean"),
        method("heijunka", "lean"),
        method("jit", "lean"),
        // "methods.tpm" is the category's label, so the method's texts live elsewhere.
        method("tpm", "tpm", "tpmDesc"),
        method("oee", "tpm"),
        method("pokaYoke", "quality"),
        method("ishikawa", "quality"),
        method("pareto", "quality"),
    };
    return all;
}

const Method* findMethod(const QString& id) {
    for (const auto& m : methods())
        if (m.id == id)
            return &m;
    return nullptr;
}

std::vector<const Method*> methodsIn(const QString& category) {
    std::vector<const Method*> out;
    for (const auto& m : methods())
        if (category == kAllCategories || m.category == category)
            out.push_back(&m);
    return out;
}

const std::vector<MethodField>& methodFields() {
    static const std::vector<MethodField> all{
        {s("goal"), s("methods.fieldGoal")},
        {s("steps"), s("methods.fieldSteps")},
        {s("usage"), s("methods.fieldUsage")},
        {s("tip"), s("methods.fieldTip")},
    };
    return all;
}

QStringList methodSteps(const QString& stepsText) {
    QStringList out;
    // Lines are trimmed, so blank or whitespace-only lines are dropped: "Plan\n\n  Do \n" gives
    // Plan and Do.
    for (const auto& line : stepsText.split(QLatin1Char('\n'))) {
        const QString step = line.trimmed();
        if (!step.isEmpty())
            out << step;
    }
    return out;
}

QString methodWidgetId(const QString& methodId) {
    return QStringLiteral("dyn_method_") + methodId;
}

bool isOnDashboard(const DashboardLayout& layout, const QString& methodId) {
    // Looks only under the id methodWidgetId builds, e.g. "dyn_method_5s" for 5s.
    return layout.userWidget(methodWidgetId(methodId)).has_value();
}

std::optional<QString> addMethodToDashboard(DashboardLayout& layout, const QString& methodId) {
    // Unknown ids stop here, before the layout is touched.
    if (!findMethod(methodId))
        return std::nullopt;
    UserWidget config;
    config.type = QStringLiteral("method");
    config.templateKey = QStringLiteral("method");
    config.methodId = methodId;
    return layout.addWidget(config);
}

ChecklistProgress checklistProgress(int stepCount, const std::vector<int>& checkedSteps) {
    // A set drops duplicates and indices outside 0..stepCount-1, so 5 steps with ticks 1, 1, 3 and
    // 7 give "2/5 (40%)".
    std::set<int> valid;
    for (int i : checkedSteps)
        if (i >= 0 && i < stepCount)
            valid.insert(i);
    ChecklistProgress p;
    p.ticked = int(valid.size());
    // A negative step count is treated as 0, which gives 0% instead of a division by zero.
    p.all = std::max(0, stepCount);
    // lround rounds halves away from zero; 2 of 3 gives 66.67, shown as 67.
    p.percent = p.all > 0 ? int(std::lround(100.0 * p.ticked / p.all)) : 0;
    p.text = QStringLiteral("%1/%2 (%3%)").arg(p.ticked).arg(p.all).arg(p.percent);
    return p;
}

std::vector<int> toggleChecked(const std::vector<int>& checkedSteps, int index) {
    std::vector<int> out = checkedSteps;
    const auto it = std::find(out.begin(), out.end(), index);
    // If present, every copy of the index is removed, not just the first; otherwise it is appended
    // at the end.
    if (it != out.end())
        out.erase(std::remove(out.begin(), out.end(), index), out.end());
    else
        out.push_back(index);
    return out;
}

} // namespace taktora::analysis

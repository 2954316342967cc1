/*
 * Picks the widget class for a user widget from its type string. Tables and methods also need
 * their template or method found by key; if it is missing, or the type is unknown, it returns
 * nullptr.
 */
#include "analysis/ui/dashboard_user_widget.h"

#include "analysis/methods_library.h"
#include "analysis/ui/dashboard_chart_widget.h"
#include "analysis/ui/dashboard_method_widget.h"
#include "analysis/ui/dashboard_table_widget.h"

namespace taktora::analysis {

QWidget* createUserWidget(const UserWidget& config, const UserWidgetContext& context, QWidget* parent) {
    if (config.type == QLatin1String("table")) {
        const TableTemplate* table = findTableTemplate(config.templateKey);
        return table ? new DashboardTableWidget(config, *table, context, parent) : nullptr;
    }
    if (config.type == QLatin1String("chart"))
        return new DashboardChartWidget(config, context, parent);
    if (config.type == QLatin1String("method")) {
        const Method* method = findMethod(config.methodId);
        return method ? new DashboardMethodWidget(config, *method, context, parent) : nullptr;
    }
    return nullptr;
}

} // namespace taktora::analysis

#pragma once
#include "store/json.h"

#include <cstdint>
#include <optional>
#include <QString>
#include <QStringList>
#include <vector>

namespace taktora {
class Preferences;
}

// The arrangement of the home page's dashboard: widget order, hidden widgets,
// the user's own widgets and the rows of the KPI table. Kept in four
// preference entries; each change is stored at once.
namespace taktora::analysis {

inline constexpr int kMaxUserWidgets = 10;

namespace widget {
inline const QString kHeader = QStringLiteral("header");
inline const QString kKpis = QStringLiteral("kpis");
inline const QString kKpiTable = QStringLiteral("kpiTable");
inline const QString kBarChart = QStringLiteral("barChart");
inline const QString kSparkline = QStringLiteral("sparkline");
inline const QString kGauge = QStringLiteral("gauge");
inline const QString kCoaching = QStringLiteral("coaching");
} // namespace widget

// The seven built-in widgets in their default order.
const QStringList& builtInWidgets();
bool isUserWidget(const QString& id); // begins with "dyn_"
// The nine KPI rows of the KPI table in their order.
const QStringList& dashboardKpiKeys();

struct WidgetChart {
    QString chartType;
    QString xAxis;
    QString yAxis;
    bool operator==(const WidgetChart&) const = default;
};

// A widget the user added.
struct UserWidget {
    QString id;
    QString type;        // "table", "chart" or "method"
    QString templateKey; // a table template, a chart type or "method"
    std::int64_t createdAt = 0;
    std::optional<QStringList> columns;
    std::optional<WidgetChart> chartConfig;
    QString methodId;
    std::vector<int> checkedSteps;
    std::optional<QString> label;
};

// What Update widget changes; absent fields stay as stored.
struct WidgetChanges {
    std::optional<QStringList> columns;
    std::optional<WidgetChart> chartConfig;
    std::optional<std::vector<int>> checkedSteps;
    std::optional<QString> label;
};

// Unreadable entries read as their defaults. A write that does not reach the
// preference store throws Error and leaves both the store and this object as
// they were, so a screen never shows an arrangement that was not kept.
class DashboardLayout {
public:
    explicit DashboardLayout(Preferences& prefs);
    // Reads the four entries again (another screen may have changed them).
    void reload();

    const QStringList& order() const { return m_order; }
    const QStringList& hidden() const { return m_hidden; }
    bool isHidden(const QString& id) const { return m_hidden.contains(id); }
    // The ids to draw: the order without hidden ids and user ids without configuration.
    QStringList visibleWidgets() const;
    const std::vector<UserWidget>& userWidgets() const { return m_widgets; }
    std::optional<UserWidget> userWidget(const QString& id) const;
    bool canAddWidget() const { return int(m_widgets.size()) < kMaxUserWidgets; }
    // The stored KPI rows; nullopt when none are stored (all nine are shown).
    const std::optional<QStringList>& kpiSelection() const { return m_kpiSelection; }
    // The KPI rows to show, in the table's order.
    QStringList shownKpis() const;

    void setOrder(const QStringList& order);
    // Moves the visible widget at `from` to position `to` among the visible
    // ones (keyboard and drag); hidden ids keep their places in the order.
    void moveVisible(int from, int to);
    // Drag and drop: `dragged` takes the place of `target`.
    void moveOnto(const QString& dragged, const QString& target);
    void toggleHidden(const QString& id);
    // The new id, or nullopt when ten user widgets exist or the id is taken
    // (a method already on the dashboard). Ignores `id` and `createdAt` of `config`.
    std::optional<QString> addWidget(const UserWidget& config);
    // Only user widgets; also clears the id from the order and the hidden set.
    void removeWidget(const QString& id);
    // A frame's remove button: removes a user widget, hides a built-in one.
    void removeOrHide(const QString& id);
    void updateWidget(const QString& id, const WidgetChanges& changes);
    void toggleKpi(const QString& key);
    // Default order, nothing hidden, no user widgets, no selection: the four entries are deleted.
    void reset();

private:
    struct Write;
    void commit(const std::vector<Write>& writes);

    Preferences& m_prefs;
    QStringList m_order;
    QStringList m_hidden;
    Json m_widgetsJson = Json::object(); // as stored, so unknown members survive
    std::vector<UserWidget> m_widgets;
    std::optional<QStringList> m_kpiSelection;
};

// Readers of the stored entries; text that cannot be read gives the fall-back.
QStringList readWidgetOrder(const std::optional<QString>& stored);
QStringList readIdList(const std::optional<QString>& stored);
Json readWidgetsObject(const std::optional<QString>& stored);
std::optional<QStringList> readKpiSelection(const std::optional<QString>& stored);
UserWidget userWidgetFromJson(const QString& id, const Json& config);

} // namespace taktora::analysis

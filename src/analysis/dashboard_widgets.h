#pragma once
#include "analysis/dashboard_figures.h"
#include "analysis/dashboard_layout.h"
#include "analysis/dashboard_tables.h"

#include <optional>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <vector>

// What the built-in dashboard widgets show, ready for drawing: which of them
// appear, the tiles, the step bars, the sparkline, the ring gauge and the
// coaching box. Sizes are in the drawing's own units.
namespace taktora::analysis {

// Whether built-in widget `id` has content. While no recording exists
// (`example`) every built-in widget shows its example.
bool builtInWidgetShown(const QString& id, const DashboardFigures& figures, bool example);

struct MetricTile {
    QString labelKey;
    QString value;
};
// Steps, measurements, average cycle and best complete cycle ("—" for 0).
std::vector<MetricTile> metricTiles(const DashboardFigures& figures);

inline constexpr double kBarDrawingWidth = 390;
inline constexpr double kBarMaxLength = 260;
inline constexpr double kBarRowHeight = 14;
inline constexpr double kBarRowGap = 6;
inline constexpr int kBarNameLimit = 14;

struct StepBar {
    QString name;     // more than 14 characters: the first 13 and "…"
    QString fullName; // for the tooltip and assistive technology
    double length = 0;
    QString label; // "18.0s"
};
// One bar per step; the longest average spans 260.
std::vector<StepBar> stepBars(const DashboardFigures& figures);

inline constexpr double kSparkWidth = 120;
inline constexpr double kSparkHeight = 32;
// The points of the sparkline in a 120 × 32 box; empty for fewer than two values.
std::vector<QPointF> sparklinePoints(const std::vector<double>& values);

struct RingGauge {
    double sweep = 0; // share of the full circle, 0..1
    QString text;     // "91%"
    Tone tone = Tone::Bad;
};
RingGauge ringGauge(double pct);

// The coaching widget's main box.
enum class CoachingBoxKind { Today, StartCoaching, RecordTimesFirst, NextStep };
struct CoachingBox {
    CoachingBoxKind kind = CoachingBoxKind::NextStep;
    QString titleKey;
    QString text;                  // the reflection's target state where it is the text
    QString textKey;               // else a catalog key
    QString link;                  // route, empty when the box links nowhere
    bool lastCoachingLink = false; // the small second box to /coaching
};
// `today` is the reflection dated today, if any; `anyReflection` whether one
// exists. Without a recording the example's next-step box is shown.
CoachingBox coachingBox(const std::optional<Session>& latest, bool hasMeasurements,
                        const ReflectionPtr& today, bool anyReflection);

// The add menu's chart list: chart type and its label key, in menu order.
struct ChartChoice {
    QString chartType;
    QString labelKey;
};
const std::vector<ChartChoice>& dashboardChartChoices();
// New user widgets as the add menu makes them.
UserWidget tableWidget(const QString& templateKey);
UserWidget chartWidget(const QString& chartType); // x axis `stepNr`, y metric `avgSec`

// The route of a recording's page.
QString sessionRoute(Id id);

// The fixed title of a chart widget by chart type, German for "de", else English.
QString chartWidgetTitle(const QString& chartType, const QString& language);

} // namespace taktora::analysis

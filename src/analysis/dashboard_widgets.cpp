/*
 * Turns dashboard figures, the latest recording and reflections into values ready to draw for the
 * built-in widgets, and builds the user widgets, chart titles and routes used by the add menu and
 * pages. Each function is stateless and returns a plain struct or list, so no call order is
 * needed; the builders still cope with empty input, such as a sparkline of fewer than two values.
 */
#include "analysis/dashboard_widgets.h"

#include "recording/number_format.h"

#include <algorithm>
#include <cmath>

namespace taktora::analysis {
namespace {

QString s(const char* text) {
    return QString::fromLatin1(text);
}

} // namespace

// In example mode only membership in the built-in list counts; otherwise each widget needs its own
// data, the header, KPI table and coaching widgets always show, and any other id gives false.
bool builtInWidgetShown(const QString& id, const DashboardFigures& figures, bool example) {
    if (example)
        return builtInWidgets().contains(id);
    if (id == widget::kKpis || id == widget::kBarChart)
        return !figures.steps.empty();
    if (id == widget::kSparkline)
        return figures.completeCycles.size() >= 2;
    if (id == widget::kGauge)
        return figures.stabilityPct > 0;
    return id == widget::kHeader || id == widget::kKpiTable || id == widget::kCoaching;
}

std::vector<MetricTile> metricTiles(const DashboardFigures& f) {
    // Zero means no value yet, so the tile shows a dash rather than a zero duration.
    const auto orDash = [](double ms) -> QString {
        return ms > 0 ? formatShortDuration(ms) : QString::fromUtf8(kDash);
    };
    return {{s("dashboard.steps"), QString::number(f.steps.size())},
            {s("dashboard.measurements"), QString::number(f.cycleCount)},
            {s("dashboard.avgCycleTime"), orDash(f.avgCycleMs)},
            {s("dashboard.best"), orDash(f.bestCycleMs)}};
}

std::vector<StepBar> stepBars(const DashboardFigures& figures) {
    // Starting at 1 rather than 0 keeps the division below finite when every average is 0;
    // averages of 18000 and 9000 ms give lengths 260 and 130.
    double largest = 1;
    for (const auto& step : figures.steps)
        largest = std::max(largest, step.avgMs);
    std::vector<StepBar> out;
    for (const auto& step : figures.steps) {
        StepBar bar;
        bar.fullName = step.name;
        // A name over the limit keeps its first 13 characters plus the ellipsis, filling exactly
        // 14.
        bar.name = step.name.size() > kBarNameLimit
                       ? step.name.left(kBarNameLimit - 1) + QStringLiteral("\u2026")
                       : step.name;
        bar.length = step.avgMs / largest * kBarMaxLength;
        // Averages are in milliseconds: 18000 becomes "18.0s".
        bar.label = numbers::formatFixed(step.avgMs / 1000, 1) + QLatin1Char('s');
        out.push_back(bar);
    }
    return out;
}

std::vector<QPointF> sparklinePoints(const std::vector<double>& values) {
    if (values.size() < 2)
        return {};
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    // When all values are equal the span falls back to 1, which puts every point on the bottom
    // line.
    const double span = *hi - *lo > 0 ? *hi - *lo : 1;
    const double last = double(values.size() - 1);
    std::vector<QPointF> out;
    for (size_t k = 0; k < values.size(); ++k)
        out.emplace_back(2 + double(k) / last * 116, 30 - (values[k] - *lo) / span * 28);
    return out;
}

RingGauge ringGauge(double pct) {
    RingGauge g;
    // Only the sweep is clamped: 120 gives a full ring but the text still reads "120%".
    g.sweep = std::clamp(pct, 0.0, 100.0) / 100;
    g.text = numbers::formatFixed(pct, 0) + QLatin1Char('%');
    g.tone = gaugeTone(pct);
    return g;
}

CoachingBox coachingBox(const std::optional<Session>& latest, bool hasMeasurements,
                        const ReflectionPtr& today, bool anyReflection) {
    CoachingBox box;
    // Cases are checked in order: no recording, then a reflection dated today, then whether there
    // are measurements.
    if (!latest) {
        // The example dashboard shows the one box that says what to do first.
        box.titleKey = s("dashboard.nextStep");
        box.textKey = s("dashboard.nextStepHint");
        return box;
    }
    if (today) {
        box.kind = CoachingBoxKind::Today;
        box.titleKey = s("dashboard.coachingToday");
        if (today->targetState.trimmed().isEmpty())
            box.textKey = s("dashboard.coachingCompleted");
        else
            box.text = today->targetState;
        return box;
    }
    // The small link to past coaching is offered only when no reflection is dated today, since
    // that branch returns first.
    box.lastCoachingLink = anyReflection;
    box.titleKey = s("dashboard.startCoaching");
    if (hasMeasurements) {
        box.kind = CoachingBoxKind::StartCoaching;
        box.textKey = s("dashboard.startCoachingHint");
        box.link = QStringLiteral("/coaching?sessionId=%1").arg(latest->id);
    } else {
        box.kind = CoachingBoxKind::RecordTimesFirst;
        box.textKey = s("dashboard.recordTimesFirst");
    }
    return box;
}

const std::vector<ChartChoice>& dashboardChartChoices() {
    static const std::vector<ChartChoice> all{{s("line"), s("dashboard.chartLine")},
                                              {s("bar"), s("dashboard.chartBar")},
                                              {s("stacked-bar"), s("dashboard.chartStacked")},
                                              {s("donut"), s("dashboard.chartDonut")}};
    return all;
}

UserWidget tableWidget(const QString& templateKey) {
    UserWidget w;
    w.type = s("table");
    w.templateKey = templateKey;
    return w;
}

UserWidget chartWidget(const QString& chartType) {
    UserWidget w;
    w.type = s("chart");
    w.templateKey = chartType;
    w.chartConfig = WidgetChart{chartType, s("stepNr"), s("avgSec")};
    return w;
}

QString sessionRoute(Id id) {
    return QStringLiteral("/session/%1").arg(id);
}

QString chartWidgetTitle(const QString& chartType, const QString& language) {
    struct Title {
        const char* type;
        const char* german;
        const char* english;
    };
    static const Title titles[] = {
        {"line", "Liniendiagramm", "Line Chart"},
        {"bar", "Balkendiagramm", "Bar Chart"},
        {"stacked-bar", "Gestapeltes Diagramm", "Stacked Chart"},
        {"donut", "Donut-Diagramm", "Donut Chart"},
        {"radar", "Radar", "Radar"},
        {"polar-area", "Polarfläche", "Polar Area"},
        {"waterfall", "Wasserfall", "Waterfall"},
        {"gauge", "Tacho", "Gauge"},
        {"heatmap", "Heatmap", "Heatmap"},
    };
    // Unknown chart types fall back to the type key itself; any language other than exactly "de"
    // gets English.
    for (const auto& t : titles)
        if (chartType == QLatin1String(t.type))
            return QString::fromUtf8(language == QLatin1String("de") ? t.german : t.english);
    return chartType;
}

} // namespace taktora::analysis

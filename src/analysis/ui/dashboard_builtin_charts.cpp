// The drawn built-in widgets of the dashboard card: step bars, cycle time
// trend and process stability.
#include "analysis/dashboard_widgets.h"
#include "analysis/ui/dashboard_builtin_widgets.h"
#include "analysis/ui/dashboard_ring_gauge_view.h"
#include "analysis/ui/dashboard_sparkline_view.h"
#include "analysis/ui/dashboard_step_bars_view.h"
#include "analysis/ui/plain_label.h"
#include "app/services.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace taktora::analysis {

QWidget* dashboardBarChartWidget(const BuiltInContext& context, QWidget* parent) {
    // Every text of these widgets is looked up in the "session" namespace.
    const Texts tr(context.services, QStringLiteral("session"));
    auto* body = new QWidget(parent);
    body->setObjectName(QStringLiteral("dashboardBarChart"));
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    QLabel* heading = plainLabel(body, "sectionTitle");
    heading->setText(tr("dashboard.avgTimePerStep"));
    layout->addWidget(heading);
    auto* bars = new DashboardStepBarsView(body);
    bars->setBars(stepBars(context.figures));
    // The bars are spoken under the same name that the heading shows.
    bars->setAccessibleName(heading->text());
    // Left alignment keeps the bars at their own width instead of stretching them across the card.
    layout->addWidget(bars, 0, Qt::AlignLeft);
    return body;
}

QWidget* dashboardSparklineWidget(const BuiltInContext& context, QWidget* parent) {
    const Texts tr(context.services, QStringLiteral("session"));
    const std::vector<double>& cycles = context.figures.completeCycles;
    auto* body = new QWidget(parent);
    body->setObjectName(QStringLiteral("dashboardTrend"));
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    QLabel* heading = plainLabel(body, "sectionTitle");
    heading->setText(tr("dashboard.cycleTimeTrend"));
    layout->addWidget(heading);
    auto* line = new QHBoxLayout;
    line->setSpacing(12);
    auto* spark = new DashboardSparklineView(body);
    spark->setValues(cycles);
    spark->setAccessibleName(heading->text());
    QLabel* last = plainLabel(body, "strong");
    last->setObjectName(QStringLiteral("dashboardTrendLast"));
    // The label carries whether the card shows example data as a dynamic property.
    last->setProperty("example", context.example);
    // With no complete cycles the label stays blank. Otherwise it shows the last complete cycle
    // time as a short duration.
    last->setText(cycles.empty() ? QString() : formatShortDuration(cycles.back()));
    line->addWidget(spark);
    line->addWidget(last);
    // The stretch keeps the sparkline and its label together at the left.
    line->addStretch(1);
    layout->addLayout(line);
    return body;
}

QWidget* dashboardGaugeWidget(const BuiltInContext& context, QWidget* parent) {
    const Texts tr(context.services, QStringLiteral("session"));
    auto* body = new QWidget(parent);
    body->setObjectName(QStringLiteral("dashboardStability"));
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // ringGauge turns the stability percentage into the gauge that the view draws, including the
    // text shown with it.
    const RingGauge gauge = ringGauge(context.figures.stabilityPct);
    auto* view = new DashboardRingGaugeView(body);
    view->setGauge(gauge);
    const QString label = tr("dashboard.processStability");
    // The accessible name joins the caption and the gauge text, so a screen reader hears the value
    // as well as the caption.
    view->setAccessibleName(label + QStringLiteral(": ") + gauge.text);
    QLabel* caption = plainLabel(body, "muted");
    caption->setText(label);
    // The gauge and its caption are centred one above the other.
    layout->addWidget(view, 0, Qt::AlignHCenter);
    layout->addWidget(caption, 0, Qt::AlignHCenter);
    return body;
}

} // namespace taktora::analysis

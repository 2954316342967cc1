/*
 * Shows one user chart widget of the dashboard: a title and, when the widget has a chart
 * configuration, a ChartHost fed with the latest recording's steps; without one it shows only the
 * no-data text. The host's pickers call pick, which stores the new chart configuration through the
 * layout. On success pick updates the title and host and tells the card through a queued call. On
 * failure it sets the pickers back to the stored choice and passes the message to the context's
 * failed callback.
 */
#include "analysis/ui/dashboard_chart_widget.h"

#include "analysis/dashboard_widgets.h"
#include "analysis/ui/chart_host.h"
#include "analysis/ui/chart_view.h"
#include "app/services.h"
#include "i18n/catalog.h"
#include "recording/ui/session_style.h"
#include "store/error.h"

#include <algorithm>
#include <QLabel>
#include <QVBoxLayout>

namespace taktora::analysis {

namespace {

// Upper bound, in pixels, on the chart view's height.
constexpr int kMaxChartHeight = 380;

// The chart's name is the widget title, and the layout mode is always overlay.
ChartConfig chartConfigOf(const WidgetChart& chart, const QString& title) {
    ChartConfig config;
    config.name = title;
    config.chartType = chart.chartType;
    config.xAxis = chart.xAxis;
    config.yAxis = chart.yAxis;
    config.layoutMode = QStringLiteral("overlay");
    return config;
}

// True when some step has at least one measurement holding a value; no steps gives false.
bool anyMeasurement(const std::vector<Step>& steps) {
    return std::any_of(steps.begin(), steps.end(), [](const Step& s) {
        return std::any_of(s.measurements.begin(), s.measurements.end(),
                           [](const auto& m) { return m.has_value(); });
    });
}

} // namespace

DashboardChartWidget::DashboardChartWidget(const UserWidget& config, const UserWidgetContext& context,
                                           QWidget* parent)
    : QWidget(parent), m_config(config), m_context(context) {
    setObjectName(QStringLiteral("dashboardChartWidget"));
    const Texts tr(context.services, QStringLiteral("session"));
    // Without a chart configuration the template key names the type, so a title is still shown.
    const QString type = config.chartConfig ? config.chartConfig->chartType : config.templateKey;
    const QString title = chartWidgetTitle(type, i18n::Catalog::instance().language());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    m_title = textLabel(this, "strong");
    m_title->setObjectName(QStringLiteral("dashboardWidgetTitle"));
    m_title->setText(title);
    layout->addWidget(m_title);

    if (!config.chartConfig) {
        auto* empty = textLabel(this, "muted");
        empty->setObjectName(QStringLiteral("dashboardEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setMinimumHeight(48);
        empty->setText(tr("dashboard.noData"));
        layout->addWidget(empty);
        return;
    }

    m_host = new ChartHost(
        this, [this](const QString& key, const QString& ns) { return m_context.services.tr(key, {}, ns); });
    m_host->setConfig(chartConfigOf(*config.chartConfig, title));
    m_host->setHandlers([this](const QString& field, const QString& value) { pick(field, value); },
                        [this](const QString& chartType) { pick(QStringLiteral("chartType"), chartType); });
    ChartHostData data;
    data.steps = context.data.steps;
    data.hasCurrentData = anyMeasurement(data.steps);
    const QString cycle = tr("dashboard.cycle");
    // Recordings are counted from zero, so r=0 is labelled with the cycle text and "1".
    data.recordingName = [cycle](int r) -> QString {
        return cycle + QLatin1Char(' ') + QString::number(r + 1);
    };
    m_host->setData(std::move(data));
    // Charts keep their aspect ratio: on a wide card a donut would otherwise fill the screen.
    m_host->view()->setMaximumHeight(kMaxChartHeight);
    layout->addWidget(m_host);
}

void DashboardChartWidget::pick(const QString& field, const QString& value) {
    // Works on a copy. Any field other than xAxis and yAxis sets the chart type.
    WidgetChart chart = *m_config.chartConfig;
    if (field == QLatin1String("xAxis"))
        chart.xAxis = value;
    else if (field == QLatin1String("yAxis"))
        chart.yAxis = value;
    else
        chart.chartType = value;
    // Picking the current choice stores nothing.
    if (chart == *m_config.chartConfig)
        return;
    WidgetChanges changes;
    changes.chartConfig = chart;
    try {
        m_context.layout.updateWidget(m_config.id, changes);
    } catch (const Error& e) {
        // The pickers show the stored choice again.
        m_host->setConfig(chartConfigOf(*m_config.chartConfig, m_title->text()));
        if (m_context.failed)
            m_context.failed(e.message());
        return;
    }
    // m_config changes only after the store succeeded, so a failure leaves it matching what is
    // stored.
    m_config.chartConfig = chart;
    const QString title = chartWidgetTitle(chart.chartType, i18n::Catalog::instance().language());
    m_title->setText(title);
    m_host->setConfig(chartConfigOf(chart, title));
    // A pick arrives from inside the picker's menu: the card may rebuild this
    // widget, so it hears of the change once the menu has returned.
    if (m_context.changed)
        QMetaObject::invokeMethod(this, m_context.changed, Qt::QueuedConnection);
}

} // namespace taktora::analysis

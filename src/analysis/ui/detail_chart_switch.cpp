/*
 * Wraps a panel's detail widget in a stacked layout with a tool button that flips to a built-in
 * chart of the same steps. The chart host is created only on first display. Step data is copied
 * into it only while it is shown, and the stale flag skips a refeed when nothing changed.
 * Language, domain and theme changes all refresh the button's text and icon.
 */
#include "analysis/ui/detail_chart_switch.h"

#include "analysis/ui/analysis_icons.h"
#include "analysis/ui/chart_host.h"
#include "app/services.h"
#include "app/theme.h"
#include "i18n/catalog.h"

#include <QHBoxLayout>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace taktora::analysis {

// Every built-in chart plots average seconds per step name in overlay mode; only the name and
// chart type vary.
ChartConfig builtInChart(const QString& name, const QString& chartType) {
    ChartConfig c;
    c.name = name;
    c.chartType = chartType;
    c.xAxis = QStringLiteral("stepName");
    c.yAxis = QStringLiteral("avgSec");
    c.layoutMode = QStringLiteral("overlay");
    return c;
}

DetailChartSwitch::DetailChartSwitch(ShellServices& services, ChartConfig builtIn, QWidget* detail,
                                     QWidget* parent)
    : QWidget(parent), m_services(services), m_config(std::move(builtIn)), m_detail(detail) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    m_switch = new QToolButton(this);
    m_switch->setObjectName(QStringLiteral("viewSwitch"));
    m_switch->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    top->addWidget(m_switch);
    layout->addLayout(top);
    m_stack = new QStackedLayout;
    m_stack->addWidget(detail);
    layout->addLayout(m_stack);
    // The button always flips to the other view.
    connect(m_switch, &QToolButton::clicked, this, [this] { showChart(!m_chartShown); });
    connect(&i18n::Catalog::instance(), &i18n::Catalog::languageChanged, this,
            &DetailChartSwitch::retranslate);
    connect(&services.events(), &ShellEvents::domainChanged, this, &DetailChartSwitch::retranslate);
    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, &DetailChartSwitch::retranslate);
    retranslate();
}

void DetailChartSwitch::setSteps(const SharedSteps& steps, const std::optional<Session>& session) {
    m_steps = steps;
    m_session = session;
    m_chartStale = true;
    if (m_chartShown)
        feedChart();
}

void DetailChartSwitch::setSwitchVisible(bool visible) {
    m_switch->setVisible(visible);
    // Hiding the switch while the chart shows would strand the user in it, so the detail view
    // comes back.
    if (!visible && m_chartShown)
        showChart(false);
}

void DetailChartSwitch::showChart(bool chart) {
    m_chartShown = chart;
    // Created once and kept; later switches only change the stack's current widget.
    if (chart && !m_chart) {
        m_chart = new ChartHost(
            this, [this](const QString& key, const QString& ns) { return m_services.tr(key, {}, ns); });
        m_chart->setConfig(m_config);
        m_stack->addWidget(m_chart);
    }
    if (chart)
        feedChart();
    m_stack->setCurrentWidget(chart ? static_cast<QWidget*>(m_chart) : m_detail);
    // The button's label and icon name the view it switches to, so they change with each switch.
    retranslate();
}

void DetailChartSwitch::feedChart() {
    // Nothing to do until the chart exists; setSteps() sets the stale flag again.
    if (!m_chart || !m_chartStale)
        return;
    m_chartStale = false;
    ChartHostData data;
    if (m_steps)
        data.steps = *m_steps;
    data.hasCurrentData = true;
    // Recordings are numbered from 1, e.g. index 0 gives "R1".
    data.recordingName = [](int r) { return QStringLiteral("R%1").arg(r + 1); };
    data.session = m_session;
    m_chart->setData(std::move(data));
}

void DetailChartSwitch::retranslate() {
    const Texts tr(m_services, QStringLiteral("session"));
    const QString text = m_chartShown ? tr("analysis.viewSpecialized") : tr("analysis.viewChart");
    m_switch->setText(text);
    m_switch->setAccessibleName(text);
    m_switch->setIcon(
        glyphs::icon(m_chartShown ? glyphs::Glyph::List : glyphs::Glyph::Chart, theme::colors().text));
}

} // namespace taktora::analysis

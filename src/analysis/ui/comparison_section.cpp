/*
 * Compares the current recording with the archived ones in one chart, or shows a hint when fewer
 * than two recordings can be compared. The chart's settings live only in m_view. The ChartHost
 * header handlers write the axis or type into m_view and push it straight back to the host, and
 * resetView restores the defaults when the section is shown again. setInput switches between the
 * hint and the body, rebuilds the legend and defers passing the data to the host until the section
 * is exposed. Language and theme changes rerun retranslate, which also rebuilds the legend.
 */
#include "analysis/ui/comparison_section.h"

#include "analysis/recordings.h"
#include "analysis/ui/analysis_icons.h"
#include "analysis/ui/chart_host.h"
#include "analysis/ui/plain_label.h"
#include "analysis/ui/swatch.h"
#include "app/flow_layout.h"
#include "app/services.h"
#include "app/theme.h"
#include "i18n/catalog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace taktora::analysis {

ComparisonSection::ComparisonSection(ShellServices& services, QWidget* parent)
    : SectionContent(parent), m_services(services) {
    setObjectName(QStringLiteral("comparisonSection"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_min = plainLabel(this, "muted", true);
    layout->addWidget(m_min);
    m_body = new QWidget(this);
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(10);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    m_new = new QToolButton(m_body);
    m_new->setObjectName(QStringLiteral("comparisonNew"));
    m_new->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    top->addWidget(m_new);
    body->addLayout(top);
    // The host translates through the shell services rather than the default catalog lookup.
    m_host = new ChartHost(
        m_body, [this](const QString& key, const QString& ns) { return m_services.tr(key, {}, ns); });
    m_host->setHandlers(
        [this](const QString& field, const QString& value) {
            (field == QLatin1String("xAxis") ? m_view.xAxis : m_view.yAxis) = value;
            // The changed config goes straight to the host. It is kept only in m_view and is not
            // stored anywhere else.
            m_host->setConfig(m_view);
        },
        [this](const QString& type) {
            m_view.chartType = type;
            m_host->setConfig(m_view);
        });
    body->addWidget(m_host);
    m_legend = new QWidget(m_body);
    new FlowLayout(m_legend, 14, 6);
    body->addWidget(m_legend);
    layout->addWidget(m_body);
    connect(m_new, &QToolButton::clicked, this, &ComparisonSection::newChartRequested);
    connect(&i18n::Catalog::instance(), &i18n::Catalog::languageChanged, this,
            &ComparisonSection::retranslate);
    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, &ComparisonSection::retranslate);
    // resetView must run after m_host exists, because it passes the config to the host.
    resetView();
    retranslate();
}

void ComparisonSection::resetView() {
    m_view = ChartConfig{};
    m_view.chartType = QStringLiteral("line");
    m_view.xAxis = QStringLiteral("stepNr");
    m_view.yAxis = QStringLiteral("avgSec");
    m_view.layoutMode = QStringLiteral("overlay");
    m_host->setConfig(m_view);
}

void ComparisonSection::showEvent(QShowEvent* event) {
    SectionContent::showEvent(event);
    // The view starts afresh whenever the section is shown again.
    if (!event->spontaneous())
        resetView();
}

void ComparisonSection::setInput(const SectionInput& input) {
    m_input = input;
    const std::vector<Step> none;
    // Without stored steps, the count runs over an empty list.
    const std::vector<Step>& steps = input.storedSteps ? *input.storedSteps : none;
    const bool enough = comparableRecordings(steps, input.hasCurrentData) >= 2;
    m_min->setVisible(!enough);
    m_body->setVisible(enough);
    // With too few recordings, neither the legend nor the chart data is updated.
    if (!enough)
        return;
    rebuildLegend();
    // The deferred call copies from m_input as it stands when the call runs, not from the argument
    // given here.
    whenExposed([this] {
        ChartHostData data;
        data.steps = *m_input.storedSteps;
        data.hasCurrentData = m_input.hasCurrentData;
        data.recordingName = m_input.recordingName;
        data.session = m_input.session;
        data.calcState = m_input.calcState;
        m_host->setData(std::move(data));
    });
}

void ComparisonSection::rebuildLegend() {
    auto* legend = static_cast<FlowLayout*>(m_legend->layout());
    // Taking item 0 until none is left empties the flow layout and deletes each legend widget
    // together with its item.
    while (QLayoutItem* item = legend->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Without steps or a name function, the legend stays empty.
    if (!m_input.storedSteps || !m_input.recordingName)
        return;
    const int archives = archivedCount(*m_input.storedSteps);
    // Archived recordings take palette colours 0 to archives-1, and the current one takes the next
    // colour. For example, with 3 archived recordings the current one gets colour 3.
    for (int r = 0; r < archives; ++r)
        legend->addWidget(legendItem(m_legend, paletteColor(r), m_input.recordingName(r)));
    if (m_input.hasCurrentData)
        legend->addWidget(
            legendItem(m_legend, paletteColor(archives),
                       Texts(m_services, QStringLiteral("recording"))("comparisonChart.current")));
}

void ComparisonSection::retranslate() {
    const Texts tr(m_services, QStringLiteral("recording"));
    m_min->setText(tr("comparisonChart.minRecordings"));
    m_new->setText(tr("comparisonChart.new"));
    m_new->setToolTip(tr("comparisonChart.newChart"));
    m_new->setAccessibleName(tr("comparisonChart.newChart"));
    m_new->setIcon(glyphs::icon(glyphs::Glyph::Plus, theme::colors().accent));
    setAccessibleName(tr("comparisonChart.chartAria"));
    // The legend is rebuilt here because the entry for the current recording carries a translated
    // text.
    rebuildLegend();
}

} // namespace taktora::analysis

/*
 * Shows a time chart for a recording's steps, or a muted notice when the chart has no rows, with a
 * legend underneath. setInput and setSteps rebuild the TimeChartView's chart and decide which of
 * the three widgets is visible. retranslate sets all texts and rebuilds the legend; it runs at
 * construction and again on every language or theme change.
 */
#include "analysis/ui/time_chart_section.h"

#include "analysis/ui/plain_label.h"
#include "analysis/ui/swatch.h"
#include "analysis/ui/time_chart_view.h"
#include "app/flow_layout.h"
#include "app/services.h"
#include "app/theme.h"
#include "i18n/catalog.h"

#include <QLabel>
#include <QVBoxLayout>

namespace taktora::analysis {

TimeChartSection::TimeChartSection(ShellServices& services, QWidget* parent)
    : SectionContent(parent), m_services(services) {
    setObjectName(QStringLiteral("timeChartSection"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    m_empty = plainLabel(this, "muted", true);
    layout->addWidget(m_empty);
    m_view = new TimeChartView(this);
    m_view->setObjectName(QStringLiteral("timeChart"));
    layout->addWidget(m_view);
    m_legend = new QWidget(this);
    new FlowLayout(m_legend, 14, 6);
    layout->addWidget(m_legend);
    connect(&i18n::Catalog::instance(), &i18n::Catalog::languageChanged, this,
            &TimeChartSection::retranslate);
    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, &TimeChartSection::retranslate);
    retranslate();
    // Starts in the empty state, so only the notice shows until input arrives.
    setSteps({});
}

void TimeChartSection::setInput(const SectionInput& input) {
    // A null steps pointer is treated as no steps at all.
    setSteps(input.steps ? *input.steps : std::vector<Step>{});
}

void TimeChartSection::setSteps(const std::vector<Step>& steps) {
    m_view->setChart(timeChart(steps));
    // Emptiness is judged on the rows of the built chart, not on the size of the step list.
    const bool empty = m_view->chart().rows.empty();
    m_empty->setVisible(empty);
    m_view->setVisible(!empty);
    m_legend->setVisible(!empty);
}

void TimeChartSection::retranslate() {
    const Texts tr(m_services, QStringLiteral("recording"));
    m_empty->setText(tr("timeChart.noMeasurements"));
    m_view->setAccessibleName(tr("timeChart.chartAria"));
    setAccessibleName(tr("timeChart.chartAria"));
    auto* legend = static_cast<FlowLayout*>(m_legend->layout());
    // The old legend items are taken out and deleted before new ones are added, so repeated calls
    // do not stack legends.
    while (QLayoutItem* item = legend->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QColor band(0x3b, 0x82, 0xf6);
    band.setAlpha(0x33);
    legend->addWidget(legendItem(m_legend, QColor(0x3b, 0x82, 0xf6), tr("timeChart.average")));
    legend->addWidget(
        legendItem(m_legend, QColor(0x10, 0xb9, 0x81), QStringLiteral("Min"), Swatch::Shape::Line));
    legend->addWidget(
        legendItem(m_legend, QColor(0xf5, 0x9e, 0x0b), QStringLiteral("Max"), Swatch::Shape::Line));
    legend->addWidget(legendItem(m_legend, band, tr("timeChart.spread")));
}

} // namespace taktora::analysis

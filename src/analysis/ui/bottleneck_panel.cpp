/*
 * Shows the bottleneck analysis of the current steps as one bar row per step, with a footer naming
 * the slowest step and the total cycle time, and a colour legend. setInput and setSteps store the
 * shared steps, hand them to the chart switch and call refresh. refresh reruns analyseBottleneck
 * and fills the rows view, or hides the body and shows the no-data text when the analysis marks no
 * bottleneck row. retranslate runs on language or domain changes, resets the texts, rebuilds the
 * legend and refreshes; theme changes only refresh, because the label colour of other steps comes
 * from the theme.
 */
#include "analysis/ui/bottleneck_panel.h"

#include "analysis/bottleneck_takt.h"
#include "analysis/ui/bar_rows_view.h"
#include "analysis/ui/detail_chart_switch.h"
#include "analysis/ui/plain_label.h"
#include "analysis/ui/swatch.h"
#include "app/flow_layout.h"
#include "app/services.h"
#include "app/theme.h"
#include "i18n/catalog.h"
#include "recording/duration_format.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace taktora::analysis {
namespace {
// The bars and the legend share these colours, so they always match.
const QColor kRed(0xef, 0x44, 0x44);
const QColor kBlue(0x3b, 0x82, 0xf6);
} // namespace

BottleneckPanel::BottleneckPanel(ShellServices& services, QWidget* parent)
    : SectionContent(parent), m_services(services), m_steps(std::make_shared<const std::vector<Step>>()) {
    setObjectName(QStringLiteral("bottleneckPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_noData = plainLabel(this, "muted", true);
    layout->addWidget(m_noData);
    m_body = new QWidget(this);
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(12);
    m_rows = new BarRowsView(m_body);
    m_rows->setObjectName(QStringLiteral("bottleneckRows"));
    // The switch shows either the rows view or a built-in bar chart of the same steps.
    m_switch = new DetailChartSwitch(
        services, builtInChart(QStringLiteral("Bottleneck"), QStringLiteral("bar")), m_rows, m_body);
    body->addWidget(m_switch);
    auto* footer = new QGridLayout;
    footer->setHorizontalSpacing(12);
    m_nameTitle = plainLabel(m_body, "muted");
    m_name = plainLabel(m_body, "errorStrong");
    m_name->setObjectName(QStringLiteral("bottleneckName"));
    m_totalTitle = plainLabel(m_body, "muted");
    m_total = plainLabel(m_body, "strong");
    m_total->setObjectName(QStringLiteral("bottleneckTotal"));
    footer->addWidget(m_nameTitle, 0, 0);
    footer->addWidget(m_name, 0, 1, Qt::AlignRight);
    footer->addWidget(m_totalTitle, 1, 0);
    footer->addWidget(m_total, 1, 1, Qt::AlignRight);
    // Column 0 takes the spare width, which pushes the values to the right edge.
    footer->setColumnStretch(0, 1);
    body->addLayout(footer);
    m_legend = new QWidget(m_body);
    // m_legend owns this layout; retranslate casts m_legend->layout() back to FlowLayout, so it
    // must stay the legend's layout.
    new FlowLayout(m_legend, 14, 6);
    body->addWidget(m_legend);
    layout->addWidget(m_body);
    connect(&i18n::Catalog::instance(), &i18n::Catalog::languageChanged, this, &BottleneckPanel::retranslate);
    connect(&services.events(), &ShellEvents::domainChanged, this, &BottleneckPanel::retranslate);
    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, &BottleneckPanel::refresh);
    // Sets every text and runs the first refresh on the empty step list.
    retranslate();
}

void BottleneckPanel::setInput(const SectionInput& input) {
    setSteps(input.steps, input.session);
}

void BottleneckPanel::setSteps(const SharedSteps& steps, const std::optional<Session>& session) {
    // A null pointer becomes an empty list, so later dereferences need no check.
    m_steps = steps ? steps : std::make_shared<const std::vector<Step>>();
    m_switch->setSteps(m_steps, session);
    refresh();
}

void BottleneckPanel::refresh() {
    const BottleneckAnalysis a = analyseBottleneck(*m_steps);
    // A negative bottleneck row means there is nothing to show.
    const bool data = a.bottleneckRow >= 0;
    m_noData->setVisible(!data);
    m_body->setVisible(data);
    if (!data)
        return;
    const Texts tr(m_services, QStringLiteral("session"));
    BarRows rows;
    for (const BottleneckRow& r : a.rows) {
        BarRow row;
        row.label = r.step.name;
        // Other steps read the theme's muted colour here, which is why a theme change needs a
        // refresh.
        row.labelColor = r.bottleneck ? kRed : theme::colors().textMuted;
        row.dot = r.bottleneck;
        row.value = formatSeconds(r.step.avgMs);
        row.barPercent = r.barPercent;
        row.barColor = r.bottleneck ? kRed : kBlue;
        row.markerPercent = r.minMarkerPercent;
        // The tip and the detail line are set only for rows the analysis gives a minimum marker.
        if (r.minMarkerPercent) {
            row.markerTip = QStringLiteral("Min: ") + formatSeconds(r.step.minMs);
            row.detail = QStringLiteral("Min: %1  Max: %2  %3: %4")
                             .arg(formatSeconds(r.step.minMs), formatSeconds(r.step.maxMs),
                                  tr("bottleneck.spread"), formatSeconds(r.step.rangeMs));
        }
        rows.rows.push_back(row);
    }
    m_rows->setRows(std::move(rows));
    // The early return guarantees bottleneckRow is a valid index into a.rows.
    m_name->setText(a.rows[std::size_t(a.bottleneckRow)].step.name);
    m_total->setText(formatSeconds(a.totalCycleMs));
    // Screen readers hear the title with the value, because the title is a separate label.
    m_name->setAccessibleName(tr("bottleneck.bottleneck") + QStringLiteral(": ") + m_name->text());
    m_total->setAccessibleName(tr("bottleneck.totalCycleTime") + QStringLiteral(": ") + m_total->text());
}

void BottleneckPanel::retranslate() {
    const Texts tr(m_services, QStringLiteral("session"));
    m_noData->setText(tr("bottleneck.noData"));
    m_nameTitle->setText(tr("bottleneck.bottleneck"));
    m_totalTitle->setText(tr("bottleneck.totalCycleTime"));
    auto* legend = static_cast<FlowLayout*>(m_legend->layout());
    // Takes out and deletes every legend item and its widget, so retranslating never duplicates
    // entries.
    while (QLayoutItem* item = legend->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    legend->addWidget(legendItem(m_legend, kRed, tr("bottleneck.bottleneck")));
    legend->addWidget(legendItem(m_legend, kBlue, tr("bottleneck.normal")));
    // Refreshes so the translated spread word in each detail line follows the language.
    refresh();
}

} // namespace taktora::analysis

/*
 * Builds and refreshes the calculator's overview tab as a column of cards: target, disruption
 * share, KPI table, savings tiles, a chart with type and metric pickers, line-balancing bars and
 * investment cards. Helpers compute each card's content from the CalcScreen's figures and state:
 * kpiRows, savingsTiles, chartMetrics, lineBalancing and investmentCards. sync() pushes the
 * results into widgets the constructor created once, and retranslate() sets fixed texts before
 * calling sync(). setNarrow() switches the KPI table and the tiles between wide and compact
 * layouts. The chart setters keep their controls in step and redraw only the chart.
 */
#include "calculator/ui/overview_tab.h"

#include "analysis/charts/chart_theme.h"
#include "analysis/ui/chart_view.h"
#include "analysis/ui/option_picker.h"
#include "app/services.h"
#include "app/theme.h"
#include "calculator/calc_chart.h"
#include "calculator/calc_format.h"
#include "calculator/calc_invest_figures.h"
#include "calculator/calc_overview.h"
#include "calculator/calc_screen.h"
#include "calculator/ui/calc_bar.h"
#include "i18n/catalog.h"
#include "recording/ui/session_style.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace taktora::calc {

namespace {
const QString kNs = QStringLiteral("calculator");
// Bar colours: kBad marks KPI bars whose style is BarStyle::Bad. kNeutral is used for the other
// KPI bars and for the IST bars in line balancing.
const QColor kBad(QStringLiteral("#ef4444"));
const QColor kNeutral(QStringLiteral("#94a3b8"));
// Fixed number of KPI row views. sync() fills only as many as both kpiRows() and this count allow.
constexpr int kKpiRows = 14;
constexpr int kChartMaxWidth = 640;

// True only when the catalog language is exactly "de". It selects the chart type labels and the
// invert text, which do not go through Texts.
bool german() {
    return i18n::Catalog::instance().language() == QLatin1String("de");
}
} // namespace

// Cards are created in display order. KPI rows and investment cards get fixed grid positions here,
// while tiles and balancing rows are placed later by their sync functions.
OverviewTab::OverviewTab(ShellServices& services, CalcScreen& screen, QWidget* parent)
    : QWidget(parent), m_services(services), m_screen(screen) {
    setObjectName(QStringLiteral("calcOverviewTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);

    QFrame* target = nullptr;
    QVBoxLayout* t = calcCard(this, &target, &m_targetCaption);
    target->setObjectName(QStringLiteral("calcTargetCard"));
    m_targetCard = target;
    m_targetDeadline = textLabel(target, "muted");
    m_targetText = textLabel(target, "strong");
    t->addWidget(m_targetDeadline);
    t->addWidget(m_targetText);
    layout->addWidget(target);

    QFrame* disruption = nullptr;
    QVBoxLayout* d = calcCard(this, &disruption);
    disruption->setObjectName(QStringLiteral("calcDisruptionCard"));
    m_disruptionCard = disruption;
    auto* dRow = new QHBoxLayout;
    m_disruptionLabel = textLabel(disruption, "strong");
    m_disruptionValue = textLabel(disruption, "value", false);
    m_disruptionValue->setObjectName(QStringLiteral("disruptionValue"));
    dRow->addWidget(m_disruptionLabel, 1);
    dRow->addWidget(m_disruptionValue);
    d->addLayout(dRow);
    m_disruptionBar = new CalcBar(disruption);
    m_disruptionBar->setObjectName(QStringLiteral("disruptionBar"));
    d->addWidget(m_disruptionBar);
    layout->addWidget(disruption);

    buildKpiTable(layout);

    QFrame* tiles = nullptr;
    QVBoxLayout* tl = calcCard(this, &tiles, &m_tilesTitle);
    m_tilesSub = textLabel(tiles, "muted");
    tl->addWidget(m_tilesSub);
    m_tilesGrid = new QGridLayout;
    tl->addLayout(m_tilesGrid);
    // The five tile boxes are not added to m_tilesGrid here. syncTiles() places them, because
    // their column count depends on m_narrow.
    for (int i = 0; i < 5; ++i) {
        auto* box = new QFrame(tiles);
        box->setObjectName(QStringLiteral("calcTile"));
        auto* bl = new QVBoxLayout(box);
        Tile tile{box, textLabel(box, "muted"), textLabel(box, "value", false)};
        tile.value->setObjectName(QStringLiteral("tileValue%1").arg(i));
        bl->addWidget(tile.label);
        bl->addWidget(tile.value);
        m_tiles.push_back(tile);
    }
    m_tilesNote = textLabel(tiles, "hint");
    m_tilesNote->setObjectName(QStringLiteral("tilesNote"));
    tl->addWidget(m_tilesNote);
    layout->addWidget(tiles);

    buildChart(layout);

    QFrame* balance = nullptr;
    QVBoxLayout* bl = calcCard(this, &balance, &m_balanceTitle);
    m_balanceLegend = textLabel(balance, "hint");
    bl->addWidget(m_balanceLegend);
    m_balanceRows = new QWidget(balance);
    m_balanceGrid = new QGridLayout(m_balanceRows);
    m_balanceGrid->setContentsMargins(0, 0, 0, 0);
    m_balanceGrid->setColumnStretch(1, 1);
    bl->addWidget(m_balanceRows);
    layout->addWidget(balance);

    QFrame* invest = nullptr;
    QVBoxLayout* il = calcCard(this, &invest, &m_investTitle);
    m_investGrid = new QGridLayout;
    il->addLayout(m_investGrid);
    for (int i = 0; i < 6; ++i) {
        auto* box = new QFrame(invest);
        box->setObjectName(QStringLiteral("calcTile"));
        auto* boxLayout = new QVBoxLayout(box);
        Tile card{box, textLabel(box, "muted"), textLabel(box, "value", false)};
        card.value->setObjectName(QStringLiteral("investValue%1").arg(i));
        boxLayout->addWidget(card.label);
        boxLayout->addWidget(card.value);
        // Six investment cards in two rows of three; for example, i = 4 goes to row 1, column 1.
        m_investGrid->addWidget(box, i / 3, i % 3);
        m_investCards.push_back(card);
    }
    layout->addWidget(invest);
    retranslate();
}

void OverviewTab::buildKpiTable(QVBoxLayout* layout) {
    QFrame* card = nullptr;
    QVBoxLayout* cl = calcCard(this, &card);
    card->setObjectName(QStringLiteral("calcKpiTable"));
    m_kpiGrid = new QGridLayout;
    m_kpiGrid->setHorizontalSpacing(12);
    // Column 3 holds the bars in the wide layout and stretches to take the spare width.
    m_kpiGrid->setColumnStretch(3, 1);
    for (int i = 0; i < 3; ++i)
        m_kpiHead[i] = textLabel(card, "sectionTitle", false);
    for (int i = 0; i < kKpiRows; ++i) {
        KpiRowView row{textLabel(card, "muted"), textLabel(card, "strong", false),
                       textLabel(card, "strong", false), new CalcBar(card)};
        row.ist->setObjectName(QStringLiteral("kpiIst%1").arg(i));
        row.ziel->setObjectName(QStringLiteral("kpiZiel%1").arg(i));
        row.bar->setObjectName(QStringLiteral("kpiBar%1").arg(i));
        m_kpiRows.push_back(row);
    }
    placeKpiRows();
    cl->addLayout(m_kpiGrid);
    layout->addWidget(card);
}

// The heads stay in grid row 0. In the wide layout, row view 2 sits in grid row 3 with its bar in
// column 3. In the narrow layout it sits in grid row 5, with its bar in row 6 spanning all four
// columns.
void OverviewTab::placeKpiRows() {
    // Wide: label, IST, ZIEL, bar in one line; narrow: the bar below.
    const int rowsPer = m_narrow ? 2 : 1;
    m_kpiGrid->addWidget(m_kpiHead[0], 0, 0);
    m_kpiGrid->addWidget(m_kpiHead[1], 0, 1);
    m_kpiGrid->addWidget(m_kpiHead[2], 0, 2);
    for (int i = 0; i < kKpiRows; ++i) {
        const KpiRowView& r = m_kpiRows[size_t(i)];
        const int row = 1 + i * rowsPer;
        m_kpiGrid->addWidget(r.label, row, 0);
        m_kpiGrid->addWidget(r.ist, row, 1);
        m_kpiGrid->addWidget(r.ziel, row, 2);
        if (m_narrow)
            m_kpiGrid->addWidget(r.bar, row + 1, 0, 1, 4);
        else
            m_kpiGrid->addWidget(r.bar, row, 3);
    }
}

// Returns early when nothing changes. Otherwise it re-places the KPI rows and the tiles; the other
// cards are left as they are.
void OverviewTab::setNarrow(bool narrow) {
    if (narrow == m_narrow)
        return;
    m_narrow = narrow;
    placeKpiRows();
    syncTiles();
}

void OverviewTab::buildChart(QVBoxLayout* layout) {
    QFrame* card = nullptr;
    QVBoxLayout* cl = calcCard(this, &card, &m_chartTitle);
    auto* pickers = new QHBoxLayout;
    // Both pickers start without options. retranslate() fills the chart types, and syncChart()
    // fills the metrics.
    m_typePicker = new analysis::OptionPicker(QString(), card);
    m_typePicker->setObjectName(QStringLiteral("chartTypePicker"));
    m_metricPicker = new analysis::OptionPicker(QString(), card);
    m_metricPicker->setObjectName(QStringLiteral("chartMetricPicker"));
    m_invert = new QToolButton(card);
    m_invert->setObjectName(QStringLiteral("chartInvert"));
    m_invert->setCheckable(true);
    m_invert->setText(QStringLiteral("⇅"));
    pickers->addWidget(m_typePicker);
    pickers->addWidget(m_invert);
    pickers->addWidget(m_metricPicker);
    pickers->addStretch(1);
    cl->addLayout(pickers);
    m_chart = new analysis::ChartView(card);
    m_chart->setObjectName(QStringLiteral("calcChart"));
    m_chart->setMaximumWidth(kChartMaxWidth);
    cl->addWidget(m_chart, 0, Qt::AlignHCenter);
    layout->addWidget(card);
    // Picker keys are strings. The metric key is parsed to an int, so "-1" (all metrics) becomes
    // -1 and "2" selects the third metric.
    connect(m_typePicker, &analysis::OptionPicker::picked, this, &OverviewTab::setChartType);
    connect(m_metricPicker, &analysis::OptionPicker::picked, this,
            [this](const QString& key) { setChartMetric(key.toInt()); });
    connect(m_invert, &QToolButton::toggled, this, &OverviewTab::setInverted);
}

// Each setter stores the choice and moves its control to match, so it can also be called from
// outside the picker. It then redraws only the chart.
void OverviewTab::setChartType(const QString& type) {
    m_chartType = type;
    m_typePicker->setCurrent(type);
    syncChart();
}

void OverviewTab::setChartMetric(int metric) {
    m_metric = metric;
    m_metricPicker->setCurrent(QString::number(metric));
    syncChart();
}

void OverviewTab::setInverted(bool inverted) {
    m_inverted = inverted;
    // The check keeps a call that came from toggled from setting the button again. A call from
    // elsewhere does set it, which fires toggled and re-enters once with no further change.
    if (m_invert->isChecked() != inverted)
        m_invert->setChecked(inverted);
    syncChart();
}

void OverviewTab::retranslate() {
    const Texts tr(m_services, kNs);
    m_targetCaption->setText(tr("calc.targetState"));
    m_kpiHead[0]->setText(tr("calc.results.kpi"));
    // The IST and ZIEL heads and the balancing legend are fixed strings outside the catalog.
    m_kpiHead[1]->setText(QStringLiteral("IST"));
    m_kpiHead[2]->setText(QStringLiteral("ZIEL"));
    m_tilesTitle->setText(tr("calc.savings.title"));
    m_tilesSub->setText(tr("calc.savings.istToZiel"));
    m_chartTitle->setText(tr("calc.sections.visualComparison"));
    m_balanceTitle->setText(tr("calc.sections.lineBalancing"));
    m_balanceLegend->setText(QStringLiteral("■ IST   ■ ZIEL"));
    m_investTitle->setText(tr("calc.sections.investAmortization"));
    std::vector<analysis::OptionPicker::Option> types;
    // Chart type options are rebuilt with labels for the current language, and the stored type is
    // then selected again.
    for (const QString& type : calcChartTypes())
        types.push_back({type, calcChartTypeLabel(type, german()), {}, true});
    m_typePicker->setOptions(types);
    m_typePicker->setCurrent(m_chartType);
    m_typePicker->setAccessibleName(tr("calc.sections.visualComparison"));
    const QString invert = german() ? QStringLiteral("Invertieren") : QStringLiteral("Invert");
    m_invert->setToolTip(invert);
    m_invert->setAccessibleName(invert);
    m_metricPicker->setPrefix(tr("comparison.metric"));
    m_metricPicker->setAccessibleName(tr("comparison.metric"));
    sync();
}

// Reads the state, figures and demo flag, and fills the target, disruption and KPI cards directly.
// It then runs the tile, chart, balancing and investment syncs in that order.
void OverviewTab::sync() {
    const Texts tr(m_services, kNs);
    const CalcState& s = m_screen.state();
    const CalcFigures& f = m_screen.figures();
    const bool demo = m_screen.isDemo();

    // The card shows when either a description or a date is set. The deadline line alone is hidden
    // when there is no date.
    m_targetCard->setVisible(!s.zielBeschreibung.isEmpty() || !s.zielDatum.isEmpty());
    m_targetDeadline->setText(QStringLiteral("Deadline: ") + formatGermanDate(s.zielDatum));
    m_targetDeadline->setVisible(!s.zielDatum.isEmpty());
    m_targetText->setText(s.zielBeschreibung);

    const DisruptionCard dc = disruptionCard(f.ist);
    m_disruptionLabel->setText(
        tr("calc.results.stoerungsanteil") +
        (demo ? QStringLiteral(" (%1)").arg(tr("calc.results.demoLabel")) : QString()));
    m_disruptionValue->setText(dc.value + QStringLiteral(" %"));
    m_disruptionValue->setAccessibleName(m_disruptionLabel->text() + QStringLiteral(": ") + dc.value +
                                         QStringLiteral(" %"));
    // widthPct is a percentage, and dividing by 100 hands the bar a fraction; for example, 35
    // becomes 0.35.
    m_disruptionBar->setValue(dc.widthPct / 100, dc.color);
    // The tint is compared by colour name so the card is re-polished only on a change. unpolish
    // followed by polish makes the style sheet apply the new property value.
    if (m_disruptionCard->property("tint").toString() != dc.color.name()) {
        m_disruptionCard->setProperty("tint", dc.color.name());
        m_disruptionCard->style()->unpolish(m_disruptionCard);
        m_disruptionCard->style()->polish(m_disruptionCard);
    }

    const auto rows = kpiRows(f.ist, f.ziel, s.ist, s.ziel);
    // Stops at the shorter of the computed rows and the row views.
    for (size_t i = 0; i < rows.size() && i < m_kpiRows.size(); ++i) {
        const KpiRow& row = rows[i];
        KpiRowView& v = m_kpiRows[i];
        // The unit gets a leading space only when the row has a unit key. A row without a label
        // key is labelled NWZZ.
        const QString unit = row.unitKey ? QLatin1Char(' ') + tr(row.unitKey) : QString();
        v.label->setText(row.labelKey ? tr(row.labelKey) : QStringLiteral("NWZZ"));
        v.ist->setText(row.ist + unit);
        // Arrow, style role and accessible description all follow the same trend: improved,
        // worsened or neither.
        const QString arrow = row.trend == Trend::Improved   ? QStringLiteral(" ↗")
                              : row.trend == Trend::Worsened ? QStringLiteral(" ↘")
                                                             : QString();
        v.ziel->setText(row.ziel + unit + arrow);
        setRoleIfChanged(v.ziel, row.trend == Trend::Improved   ? "successStrong"
                                 : row.trend == Trend::Worsened ? "errorStrong"
                                                                : "strong");
        v.ziel->setAccessibleDescription(row.trend == Trend::Improved   ? QStringLiteral("improved")
                                         : row.trend == Trend::Worsened ? QStringLiteral("worsened")
                                                                        : QString());
        v.ist->setAccessibleName(v.label->text() + QStringLiteral(" IST: ") + row.ist + unit);
        v.ziel->setAccessibleName(v.label->text() + QStringLiteral(" ZIEL: ") + row.ziel + unit);
        v.bar->setValue(row.barPct / 100, row.bar == BarStyle::Bad ? kBad : kNeutral,
                        row.bar == BarStyle::Gradient ? CalcBar::Fill::Gradient : CalcBar::Fill::Solid);
        // KPI labels are dimmed while demo data is shown, and the flag is set only on a change.
        if (v.label->property("dimmed").toBool() != demo)
            setStyleFlag(v.label, "dimmed", demo);
    }
    syncTiles();
    syncChart();
    syncBalancing();
    syncInvestment();
}

// Shows one box per computed tile and hides the rest. Tile i goes to row i / columns and column i
// % columns; with 2 columns in the narrow layout, tile 3 lands in row 1, column 1.
void OverviewTab::syncTiles() {
    const Texts tr(m_services, kNs);
    const CalcFigures& f = m_screen.figures();
    const SavingsTiles tiles =
        savingsTiles(f.ist, f.ziel, m_screen.state(), f.totalSaving(), f.timeSaving, f.linked.gapSec);
    const int columns = m_narrow ? 2 : 5;
    for (size_t i = 0; i < m_tiles.size(); ++i) {
        Tile& t = m_tiles[i];
        const bool shown = i < tiles.tiles.size();
        t.box->setVisible(shown);
        if (!shown)
            continue;
        const SavingsTile& tile = tiles.tiles[i];
        t.label->setText(tr(tile.labelKey));
        t.value->setText(tile.value);
        t.value->setAccessibleName(t.label->text() + QStringLiteral(": ") + tile.value);
        setRoleIfChanged(t.value, tile.good ? "success" : "value");
        m_tilesGrid->addWidget(t.box, int(i) / columns, int(i) % columns);
    }
    // With no IST/ZIEL data the entry hint is shown. When the tiles are in seconds form, the
    // salary hint is shown instead; otherwise the note is hidden.
    const char* note = !tiles.hasData      ? "calc.savings.enterIstZielHint"
                       : tiles.secondsForm ? "calc.savings.enterSalaryHint"
                                           : nullptr;
    m_tilesNote->setVisible(note != nullptr);
    m_tilesNote->setText(note ? tr(note) : QString());
}

// The metric option "-1" always comes first. The list is replaced only when its size or its first
// label differs, which covers a new metric count or a language change without resetting the picker
// on every sync.
void OverviewTab::syncChart() {
    const Texts tr(m_services, kNs);
    const CalcFigures& f = m_screen.figures();
    const CalcState& s = m_screen.state();
    const auto metrics = chartMetrics(f.ist, f.ziel, s.ist, s.ziel);
    QStringList labels;
    std::vector<analysis::OptionPicker::Option> options{
        {QStringLiteral("-1"), tr("comparison.allMetrics"), {}, true}};
    for (size_t i = 0; i < metrics.size(); ++i) {
        labels << (metrics[i].labelKey ? tr(metrics[i].labelKey) : QStringLiteral("NWZZ"));
        options.push_back({QString::number(i), labels.back(), {}, true});
    }
    if (m_metricPicker->options().size() != options.size() ||
        m_metricPicker->options()[0].label != options[0].label) {
        m_metricPicker->setOptions(options);
        m_metricPicker->setCurrent(QString::number(m_metric));
    }
    // Invert is offered and applied only for chart types that calcChartInverts() accepts.
    // m_inverted itself is kept across a switch to a type that does not invert.
    m_invert->setEnabled(calcChartInverts(m_chartType));
    auto drawing =
        calcChart(m_chartType, metrics, labels, m_metric, m_inverted && calcChartInverts(m_chartType),
                  charts::chartTheme(m_services.isDark()));
    m_chart->setDrawing(std::move(drawing), m_chartTitle->text());
}

// Grid items come in triples (label, IST bar, ZIEL bar), so count() / 3 is the number of rows
// shown. When that differs from the computed rows, every item and its widget is deleted and
// rebuilt; otherwise the widgets are reused and only updated.
void OverviewTab::syncBalancing() {
    const Texts tr(m_services, kNs);
    const CalcState& s = m_screen.state();
    const auto rows = lineBalancing(s.ist, s.ziel);
    const int have = m_balanceGrid->count() / 3;
    if (have != int(rows.size())) {
        while (QLayoutItem* item = m_balanceGrid->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        for (int i = 0; i < int(rows.size()); ++i) {
            // The label spans two grid rows beside the IST bar in row i * 2 and the ZIEL bar in
            // row i * 2 + 1; for example, step 1 uses rows 2 and 3.
            m_balanceGrid->addWidget(textLabel(m_balanceRows, "muted", false), i * 2, 0, 2, 1);
            m_balanceGrid->addWidget(new CalcBar(m_balanceRows), i * 2, 1);
            m_balanceGrid->addWidget(new CalcBar(m_balanceRows), i * 2 + 1, 1);
        }
    }
    for (int i = 0; i < int(rows.size()); ++i) {
        // Reads row i's widgets back as items i * 3 to i * 3 + 2. This relies on the rebuild above
        // adding label, IST bar and ZIEL bar in that order.
        auto* label = qobject_cast<QLabel*>(m_balanceGrid->itemAt(i * 3)->widget());
        auto* ist = qobject_cast<CalcBar*>(m_balanceGrid->itemAt(i * 3 + 1)->widget());
        auto* ziel = qobject_cast<CalcBar*>(m_balanceGrid->itemAt(i * 3 + 2)->widget());
        const BalancingRow& r = rows[size_t(i)];
        const QString values =
            formatPlainNumber(r.ist) + QStringLiteral("s / ") + formatPlainNumber(r.ziel) + QLatin1Char('s');
        // The step name takes the one-based position, and the two times follow as the IST value,
        // "s / ", then the ZIEL value and "s".
        label->setText(tr("calc.stopwatch.stepName", {{QStringLiteral("n"), i + 1}}) + QStringLiteral("  ") +
                       values);
        label->setAccessibleName(label->text());
        ist->setValue(r.istWidth, kNeutral);
        ziel->setValue(r.zielWidth, theme::colors().accent);
    }
}

void OverviewTab::syncInvestment() {
    const Texts tr(m_services, kNs);
    // Cards are computed from the adjusted figures and the state, and filled up to the shorter of
    // the cards and the six views.
    const auto cards = investmentCards(m_screen.figures().adjusted, m_screen.state());
    for (size_t i = 0; i < cards.size() && i < m_investCards.size(); ++i) {
        const InvestCard& c = cards[i];
        Tile& t = m_investCards[i];
        t.label->setText(tr(c.labelKey));
        QString value = c.value;
        // Euro cards get " EUR". Every other card holds a month count, shown as the "never" text
        // when empty, so "9" becomes "9" plus a space plus the months text.
        if (c.euros)
            value += QStringLiteral(" EUR");
        else
            value = c.value.isEmpty() ? tr("calc.results.never")
                                      : c.value + QLatin1Char(' ') + tr("calc.results.months");
        t.value->setText(value);
        t.value->setAccessibleName(t.label->text() + QStringLiteral(": ") + value);
        // Good tones show as "success", Bad as "errorStrong", and any other tone as "value".
        setRoleIfChanged(t.value, c.tone == Tone::Good  ? "success"
                                  : c.tone == Tone::Bad ? "errorStrong"
                                                        : "value");
    }
}

} // namespace taktora::calc

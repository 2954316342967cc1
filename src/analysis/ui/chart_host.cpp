/*
 * Shows one chart for a chart configuration and its data, with an optional header of metric, type
 * and x-axis pickers and an invert toggle. setData, setConfig, setInverted, language and theme
 * changes, and a width crossing 560 px all end in rebuild. rebuild builds series from the
 * configuration and data, renders a drawing when any point exists, and shows the view or the
 * no-data text. The pickers never change m_config; they only call the handlers given to
 * setHandlers.
 */
#include "analysis/ui/chart_host.h"

#include "analysis/charts/chart_renderers.h"
#include "analysis/ui/chart_view.h"
#include "analysis/ui/option_picker.h"
#include "app/theme.h"
#include "i18n/catalog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace taktora::analysis {

ChartHost::ChartHost(QWidget* parent, Translate tr) : QWidget(parent), m_tr(std::move(tr)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_header = new QWidget(this);
    auto* header = new QHBoxLayout(m_header);
    header->setContentsMargins(0, 0, 0, 0);
    m_metricPicker = new OptionPicker(QStringLiteral("Y"), m_header);
    m_typePicker = new OptionPicker({}, m_header);
    m_invert = new QToolButton(m_header);
    m_invert->setObjectName(QStringLiteral("chartInvert"));
    m_invert->setCheckable(true);
    m_invert->setText(QStringLiteral("⇅"));
    m_axisPicker = new OptionPicker(QStringLiteral("X"), m_header);
    header->addWidget(m_metricPicker);
    header->addStretch(1);
    header->addWidget(m_typePicker);
    header->addWidget(m_invert);
    header->addWidget(m_axisPicker);
    layout->addWidget(m_header);
    m_view = new ChartView(this);
    layout->addWidget(m_view);
    m_noData = new QLabel(this);
    m_noData->setTextFormat(Qt::PlainText);
    m_noData->setAlignment(Qt::AlignCenter);
    m_noData->setMinimumHeight(80);
    layout->addWidget(m_noData);
    // The header stays hidden until setHandlers supplies an axis handler.
    m_header->hide();

    connect(m_metricPicker, &OptionPicker::picked, this, [this](const QString& key) {
        if (m_axisHandler)
            m_axisHandler(QStringLiteral("yAxis"), key);
    });
    connect(m_axisPicker, &OptionPicker::picked, this, [this](const QString& key) {
        if (m_axisHandler)
            m_axisHandler(QStringLiteral("xAxis"), key);
    });
    connect(m_typePicker, &OptionPicker::picked, this, [this](const QString& key) {
        if (m_typeHandler)
            m_typeHandler(key);
    });
    // setInverted returns on an unchanged value, so its own setChecked cannot loop back through
    // this signal.
    connect(m_invert, &QToolButton::toggled, this, &ChartHost::setInverted);
    connect(&i18n::Catalog::instance(), &i18n::Catalog::languageChanged, this, [this] { retranslate(); });
    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, [this] { rebuild(); });
    retranslate();
}

void ChartHost::setData(ChartHostData data) {
    m_data = std::move(data);
    rebuild();
}

void ChartHost::setConfig(const ChartConfig& config) {
    m_config = config;
    // Goes through retranslate because the picker options and current values depend on the
    // configuration; retranslate then rebuilds.
    retranslate();
}

void ChartHost::setHandlers(AxisHandler axis, TypeHandler type) {
    m_axisHandler = std::move(axis);
    m_typeHandler = std::move(type);
    // Without an axis handler the whole header is hidden; the type picker also needs its own
    // handler.
    m_header->setVisible(bool(m_axisHandler));
    m_typePicker->setVisible(bool(m_typeHandler));
}

void ChartHost::setInverted(bool on) {
    if (m_inverted == on)
        return;
    m_inverted = on;
    m_invert->setChecked(on);
    rebuild();
}

bool ChartHost::showsNoData() const {
    // isHidden reads the label's own state, so the answer holds even while an ancestor is hidden.
    return !m_noData->isHidden();
}

int ChartHost::columnsForWidth() const {
    // At 560 px or wider the renderer gets two columns, otherwise one.
    return width() >= 560 ? 2 : 1;
}

void ChartHost::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Rebuilds only when the column count changes, not on every resize.
    if (columnsForWidth() != m_columns)
        rebuild();
}

void ChartHost::retranslate() {
    const QString invert = m_tr(QStringLiteral("analysis.invertAxis"), QStringLiteral("session"));
    m_invert->setToolTip(invert);
    m_invert->setAccessibleName(invert);
    // Metrics that need a calculator depend on whether the data carries a calculation state.
    m_metricPicker->setOptions(metricOptions(m_tr, m_config.chartType, m_data.calcState.has_value()));
    m_metricPicker->setCurrent(m_config.yAxis);
    m_typePicker->setOptions(chartTypeOptions(m_tr));
    m_typePicker->setCurrent(m_config.chartType);
    m_axisPicker->setOptions(xAxisOptions(m_tr));
    m_axisPicker->setCurrent(m_config.xAxis);
    m_noData->setText(m_tr(QStringLiteral("misc.noData"), QStringLiteral("common")));
    rebuild();
}

void ChartHost::rebuild() {
    m_columns = columnsForWidth();
    const calc::CalcState* state = m_data.calcState ? &*m_data.calcState : nullptr;
    const Session* session = m_data.session ? &*m_data.session : nullptr;
    // Without a name function, recordings are numbered from 1, so index 0 shows as "1".
    RecordingNameFn names = m_data.recordingName
                                ? m_data.recordingName
                                : RecordingNameFn([](int r) { return QString::number(r + 1); });
    SeriesInput input{m_data.steps, m_data.hasCurrentData, names, session, state};
    const auto series = buildSeries(m_config, input);
    charts::ChartDrawing drawing;
    // The renderer runs only when some series has a point; otherwise the drawing stays
    // default-constructed.
    if (hasAnyPoint(series))
        drawing = charts::renderChart(m_config.chartType, m_config.layoutMode, m_config.yAxis, series,
                                      xLabels(m_config, input), m_inverted,
                                      charts::chartTheme(theme::isDark()), m_columns);
    const bool empty = drawing.isEmpty();
    // An unnamed configuration is titled with its metric's label.
    const QString name = m_config.name.isEmpty() ? metricLabel(m_tr, m_config.yAxis) : m_config.name;
    m_view->setDrawing(std::move(drawing), name);
    m_view->setVisible(!empty);
    // A type that draws nothing shows nothing; missing data shows the text.
    m_noData->setVisible(!hasAnyPoint(series));
    // The accessible name follows the current no-data text.
    m_noData->setAccessibleName(m_noData->text());
}

} // namespace taktora::analysis

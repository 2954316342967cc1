/*
 * Hosts a user-defined chart: a button with the chart's name above a ChartHost that draws it.
 * Header edits in the host become fieldChanged signals tagged with the config's id, and the button
 * emits editRequested with the current config. setConfig pushes a new config to the host and
 * refreshes the button. setInput hands the recording's data to the host through whenExposed.
 */
#include "analysis/ui/user_chart_section.h"

#include "analysis/ui/chart_host.h"
#include "app/icons.h"
#include "app/services.h"
#include "app/theme.h"
#include "i18n/catalog.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace taktora::analysis {

UserChartSection::UserChartSection(ShellServices& services, const ChartConfig& config, QWidget* parent)
    : SectionContent(parent), m_services(services), m_config(config) {
    setObjectName(QStringLiteral("userChartSection"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* top = new QHBoxLayout;
    m_edit = new QToolButton(this);
    m_edit->setObjectName(QStringLiteral("chartEdit"));
    m_edit->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    top->addWidget(m_edit);
    top->addStretch(1);
    layout->addLayout(top);
    m_host = new ChartHost(
        this, [this](const QString& key, const QString& ns) { return m_services.tr(key, {}, ns); });
    m_host->setHandlers(
        [this](const QString& field, const QString& value) {
            // Any field other than "xAxis" is reported as the Y axis.
            Q_EMIT fieldChanged(
                m_config.id, field == QLatin1String("xAxis") ? ChartField::XAxis : ChartField::YAxis, value);
        },
        [this](const QString& type) { Q_EMIT fieldChanged(m_config.id, ChartField::ChartType, type); });
    layout->addWidget(m_host);
    // The lambda reads m_config when clicked, so it sends the config last set, not the one passed
    // to the constructor.
    connect(m_edit, &QToolButton::clicked, this, [this] { Q_EMIT editRequested(m_config); });
    connect(&i18n::Catalog::instance(), &i18n::Catalog::languageChanged, this,
            &UserChartSection::retranslate);
    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, &UserChartSection::retranslate);
    setConfig(config);
}

void UserChartSection::setConfig(const ChartConfig& config) {
    m_config = config;
    m_host->setConfig(config);
    retranslate();
}

void UserChartSection::setInput(const SectionInput& input) {
    // input is captured by value, so the callback works on its own copy whenever it runs.
    whenExposed([this, input] {
        ChartHostData data;
        // Without stored steps, data.steps keeps its default.
        if (input.storedSteps)
            data.steps = *input.storedSteps;
        data.hasCurrentData = input.hasCurrentData;
        data.recordingName = input.recordingName;
        data.session = input.session;
        data.calcState = input.calcState;
        m_host->setData(std::move(data));
    });
}

void UserChartSection::retranslate() {
    m_edit->setText(m_config.name);
    // The icon takes its color from the theme, which is why theme changes also rerun this method.
    m_edit->setIcon(icons::icon(QStringLiteral("pencil"), theme::colors().textMuted, {}, 16));
    m_edit->setAccessibleName(Texts(m_services, QStringLiteral("session"))(
        "analysis.editChart", {{QStringLiteral("name"), m_config.name}}));
}

} // namespace taktora::analysis

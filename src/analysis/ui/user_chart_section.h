#pragma once
#include "analysis/chart_config_ops.h"
#include "analysis/ui/section_content.h"

class QToolButton;

namespace taktora {
class ShellServices;
}

namespace taktora::analysis {

class ChartHost;

// A chart of the user's own: a button with its name opens the chart dialog,
// the chart's header changes its metric, axis or type (stored at once).
class UserChartSection : public SectionContent {
    Q_OBJECT
public:
    UserChartSection(ShellServices& services, const ChartConfig& config, QWidget* parent = nullptr);
    void setConfig(const ChartConfig& config);
    const ChartConfig& config() const { return m_config; }
    void setInput(const SectionInput& input) override;

    QToolButton* editButton() const { return m_edit; }
    ChartHost* chartHost() const { return m_host; }

Q_SIGNALS:
    void editRequested(const taktora::analysis::ChartConfig& config);
    void fieldChanged(taktora::Id configId, taktora::analysis::ChartField field, const QString& value);

private:
    void retranslate();

    ShellServices& m_services;
    ChartConfig m_config;
    QToolButton* m_edit;
    ChartHost* m_host;
};

} // namespace taktora::analysis

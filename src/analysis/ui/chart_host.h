#pragma once
#include "analysis/chart_config.h"
#include "analysis/series.h"
#include "analysis/ui/chart_labels.h"

#include <functional>
#include <optional>
#include <QWidget>

class QLabel;
class QToolButton;
class QStackedLayout;
class QHBoxLayout;

namespace taktora::analysis {

class ChartView;
class OptionPicker;

// What a chart host draws from.
struct ChartHostData {
    std::vector<Step> steps;
    bool hasCurrentData = false;
    RecordingNameFn recordingName;
    std::optional<Session> session;
    std::optional<calc::CalcState> calcState; // only when linked to this recording
};

// Builds the series of a configuration and draws its renderer, or the
// no-data text. With an axis-change handler a header offers the metric, the
// chart type (with a type handler), an invert toggle and the x axis.
class ChartHost : public QWidget {
    Q_OBJECT
public:
    // field is "yAxis" or "xAxis"
    using AxisHandler = std::function<void(const QString& field, const QString& value)>;
    using TypeHandler = std::function<void(const QString& chartType)>;

    explicit ChartHost(QWidget* parent = nullptr, Translate tr = defaultTranslate());
    void setData(ChartHostData data);
    void setConfig(const ChartConfig& config);
    void setHandlers(AxisHandler axis, TypeHandler type = {});
    bool inverted() const { return m_inverted; }
    void setInverted(bool on);
    ChartView* view() const { return m_view; }
    bool showsNoData() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void retranslate();
    int columnsForWidth() const;

    Translate m_tr;
    ChartConfig m_config;
    ChartHostData m_data;
    AxisHandler m_axisHandler;
    TypeHandler m_typeHandler;
    bool m_inverted = false;
    int m_columns = 2;
    QWidget* m_header;
    OptionPicker* m_metricPicker;
    OptionPicker* m_typePicker;
    OptionPicker* m_axisPicker;
    QToolButton* m_invert;
    ChartView* m_view;
    QLabel* m_noData;
};

} // namespace taktora::analysis

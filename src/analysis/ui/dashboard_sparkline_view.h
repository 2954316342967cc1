#pragma once
#include <QWidget>
#include <vector>

namespace taktora::analysis {

// The cycle time trend: a 120 × 32 line of the complete cycles with the area
// below it and a dot on the last value, in cyan.
class DashboardSparklineView : public QWidget {
    Q_OBJECT
public:
    explicit DashboardSparklineView(QWidget* parent = nullptr);
    // `values` in milliseconds; the accessible description lists them.
    void setValues(std::vector<double> values);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<double> m_values;
};

} // namespace taktora::analysis

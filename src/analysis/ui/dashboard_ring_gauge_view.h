#pragma once
#include "analysis/dashboard_widgets.h"

#include <QWidget>

namespace taktora::analysis {

// Process stability as a 66 × 66 ring: a dark track and an arc from the top,
// clockwise, in the colour of its band, with the percentage in the centre.
class DashboardRingGaugeView : public QWidget {
    Q_OBJECT
public:
    explicit DashboardRingGaugeView(QWidget* parent = nullptr);
    void setGauge(const RingGauge& gauge);
    const RingGauge& gauge() const { return m_gauge; }

    QSize sizeHint() const override { return {66, 66}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RingGauge m_gauge;
};

} // namespace taktora::analysis

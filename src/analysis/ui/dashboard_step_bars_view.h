#pragma once
#include "analysis/dashboard_widgets.h"

#include <QWidget>
#include <vector>

namespace taktora::analysis {

// The dashboard's average time per step: one rounded gradient bar per step
// beside its name, drawn 390 wide. Each row's tooltip and the accessible
// description give the full step name and its average.
class DashboardStepBarsView : public QWidget {
    Q_OBJECT
public:
    explicit DashboardStepBarsView(QWidget* parent = nullptr);
    void setBars(std::vector<StepBar> bars);
    const std::vector<StepBar>& bars() const { return m_bars; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    int rowAt(const QPoint& pos) const;

    std::vector<StepBar> m_bars;
};

} // namespace taktora::analysis

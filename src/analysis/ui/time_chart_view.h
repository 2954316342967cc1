#pragma once
#include "analysis/time_chart.h"

#include <QWidget>

namespace taktora::analysis {

// The time chart: per timed step a row with its average bar, the band from
// its fastest to its slowest time and markers at both ends. Tooltips and the
// accessible description give the minimum and maximum of every row.
class TimeChartView : public QWidget {
    Q_OBJECT
public:
    explicit TimeChartView(QWidget* parent = nullptr);
    void setChart(TimeChart chart);
    const TimeChart& chart() const { return m_chart; }
    // Tooltip at a point, empty where there is none (also for tests).
    QString tipAt(const QPoint& pos) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int rowHeight() const;
    QRectF trackRect(int index) const;
    int outsideWidth() const;

    TimeChart m_chart;
    int m_outsideWidth = 0; // room beside the tracks for maxima beyond the scale
};

} // namespace taktora::analysis

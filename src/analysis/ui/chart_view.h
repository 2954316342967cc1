#pragma once
#include "analysis/charts/chart_drawing.h"

#include <QWidget>

namespace taktora::analysis {

// Shows one ChartDrawing at the width of its container, aspect ratio kept.
// Its accessible description is the text summary of the values.
class ChartView : public QWidget {
    Q_OBJECT
public:
    explicit ChartView(QWidget* parent = nullptr);
    void setDrawing(charts::ChartDrawing drawing, const QString& name);
    const charts::ChartDrawing& drawing() const { return m_drawing; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    charts::ChartDrawing m_drawing;
};

} // namespace taktora::analysis

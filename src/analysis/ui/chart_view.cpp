/*
 * Paints one ChartDrawing scaled into the widget's rectangle, with the widget's height following
 * its width through the drawing's view box. setDrawing replaces the drawing, sets the accessible
 * name and the "; "-joined summary as the description, then asks the layout and the painter to
 * refresh.
 */
#include "analysis/ui/chart_view.h"

#include "analysis/charts/chart_painter.h"

#include <QPainter>

namespace taktora::analysis {

ChartView::ChartView(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setFocusPolicy(Qt::TabFocus); // lets a screen reader reach the summary
}

void ChartView::setDrawing(charts::ChartDrawing drawing, const QString& name) {
    m_drawing = std::move(drawing);
    setAccessibleName(name);
    setAccessibleDescription(m_drawing.summary.join(QStringLiteral("; ")));
    // Without this call, the layout would keep the height it computed from the old aspect ratio.
    updateGeometry();
    update();
}

int ChartView::heightForWidth(int width) const {
    // An empty view box means there is nothing to draw, so the widget asks for no height.
    if (m_drawing.viewBox.isEmpty())
        return 0;
    // For example, a 600 by 300 view box at a width of 400 gives a height of 200.
    return qRound(width * m_drawing.viewBox.height() / m_drawing.viewBox.width());
}

QSize ChartView::sizeHint() const {
    // An empty drawing hints a width of 600, which gives a height of 0.
    const int w = m_drawing.viewBox.isEmpty() ? 600 : qRound(m_drawing.viewBox.width());
    return {w, heightForWidth(w)};
}

void ChartView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    charts::paintDrawing(p, m_drawing, QRectF(rect()));
}

} // namespace taktora::analysis

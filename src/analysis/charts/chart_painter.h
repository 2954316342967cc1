#pragma once
#include "analysis/charts/chart_drawing.h"

#include <QImage>

class QPainter;

// Draws a ChartDrawing onto any painter: a widget, an image or a PDF page.
namespace taktora::charts {

// The view box scaled uniformly into `target` (aspect ratio kept, centred).
void paintDrawing(QPainter& painter, const ChartDrawing& drawing, const QRectF& target);

// The drawing `widthPx` wide on `background`; its height follows the aspect ratio.
QImage renderImage(const ChartDrawing& drawing, int widthPx, const QColor& background,
                   double devicePixelRatio = 1);

// One PDF page holding the drawing at its aspect ratio. Throws taktora::Error when the file cannot be
// written.
void writePdf(const ChartDrawing& drawing, const QString& path, const QString& title);

} // namespace taktora::charts

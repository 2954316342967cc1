#pragma once
#include <QColor>
#include <QIcon>
#include <QRectF>
#include <QString>

class QPainter;

namespace taktora::workflow {

// Each block type's own line drawing, painted in any colour and size (the
// canvas, the form's type buttons and the exported map share them).
void paintBlockIcon(QPainter& painter, const QString& type, const QRectF& rect, const QColor& color);
QIcon blockIcon(const QString& type, const QColor& color, int size = 18);

// The section's own symbol: three boxes joined by arrows.
void paintFlowIcon(QPainter& painter, const QRectF& rect, const QColor& color);
QIcon flowIcon(const QColor& color, int size = 20);

// The chain-link symbol of a block linked to a session.
void paintLinkIcon(QPainter& painter, const QRectF& rect, const QColor& color);

} // namespace taktora::workflow

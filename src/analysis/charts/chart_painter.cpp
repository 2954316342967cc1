/*
 * Draws a ChartDrawing through QPainter. paintDrawing maps the view box into a target rectangle
 * and then draws the items in list order, so later items cover earlier ones. renderImage and
 * writePdf only prepare an image or a PDF page of the right size and then call paintDrawing. The
 * helpers turn an item's stroke, fill and text fields into pens, brushes and fonts.
 */
#include "analysis/charts/chart_painter.h"

#include "store/error.h"

#include <algorithm>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>

namespace taktora::charts {
namespace {

QColor withAlpha(QColor c, double alpha) {
    // The factor multiplies the colour's own alpha, so a half-transparent fill at fillOpacity 0.5
    // ends at 0.25.
    c.setAlphaF(std::clamp(c.alphaF() * alpha, 0.0, 1.0));
    return c;
}

QPen penFor(const ChartItem& it) {
    // An invalid stroke colour or a width of 0 or less draws no outline at all.
    if (!it.stroke.isValid() || it.strokeWidth <= 0)
        return Qt::NoPen;
    QPen pen(it.stroke, it.strokeWidth);
    pen.setCapStyle(it.roundCap ? Qt::RoundCap : Qt::FlatCap);
    pen.setJoinStyle(it.roundCap ? Qt::RoundJoin : Qt::MiterJoin);
    if (!it.dash.isEmpty()) {
        // Qt counts dashes in pen widths.
        QVector<qreal> pattern;
        for (qreal v : it.dash)
            pattern << v / it.strokeWidth;
        pen.setDashPattern(pattern);
    }
    return pen;
}

QBrush brushFor(const ChartItem& it) {
    return it.fill.isValid() ? QBrush(withAlpha(it.fill, it.fillOpacity)) : QBrush(Qt::NoBrush);
}

void drawText(QPainter& p, const ChartItem& it) {
    QFont font(it.mono ? QStringLiteral("monospace") : QStringLiteral("sans-serif"));
    font.setStyleHint(it.mono ? QFont::Monospace : QFont::SansSerif);
    // The pixel size is rounded and kept at least 1, since Qt rejects a size of 0.
    font.setPixelSize(std::max(1, qRound(it.fontSize)));
    font.setBold(it.bold);
    p.setFont(font);
    p.setPen(it.fill);
    const double w = QFontMetricsF(font, p.device()).horizontalAdvance(it.text);
    // The text is measured on the painter's own device, then shifted left by all or half of its
    // width for End or Middle alignment.
    const double dx = it.align == TextAnchor::Start ? 0 : it.align == TextAnchor::Middle ? -w / 2 : -w;
    p.save();
    // Translating before rotating turns the text about its anchor, and the alignment shift then
    // runs along the turned baseline.
    p.translate(it.anchor);
    if (it.rotation != 0)
        p.rotate(it.rotation);
    p.drawText(QPointF(dx, 0), it.text);
    p.restore();
}

} // namespace

void paintDrawing(QPainter& p, const ChartDrawing& d, const QRectF& target) {
    // An empty view box would divide by zero in the scale, so nothing is drawn.
    if (d.viewBox.isEmpty() || target.isEmpty())
        return;
    // For example, a 600 × 300 view box in a 400 × 400 target gets scale 2/3. It is drawn 400 ×
    // 200 and shifted down by 100 to be centred.
    const double scale = std::min(target.width() / d.viewBox.width(), target.height() / d.viewBox.height());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(target.x() + (target.width() - d.viewBox.width() * scale) / 2,
                target.y() + (target.height() - d.viewBox.height() * scale) / 2);
    p.scale(scale, scale);
    // After scaling, subtracting the view box's corner lets items use their own logical
    // coordinates.
    p.translate(-d.viewBox.topLeft());
    for (const auto& it : d.items) {
        // Opacity is set anew for each item, so one item's value never carries over to the next.
        p.setOpacity(it.opacity);
        switch (it.kind) {
        case ItemKind::Rect:
            p.setPen(penFor(it));
            p.setBrush(brushFor(it));
            if (it.cornerRadius > 0)
                p.drawRoundedRect(it.rect, it.cornerRadius, it.cornerRadius);
            else
                p.drawRect(it.rect);
            break;
        case ItemKind::Line:
            p.setPen(penFor(it));
            p.drawLine(it.line);
            break;
        case ItemKind::Path:
            p.setPen(penFor(it));
            p.setBrush(brushFor(it));
            p.drawPath(it.path);
            break;
        case ItemKind::Circle:
            p.setPen(penFor(it));
            p.setBrush(brushFor(it));
            p.drawEllipse(it.rect);
            break;
        case ItemKind::Text:
            drawText(p, it);
            break;
        }
    }
    // Restoring returns the caller's painter state, pens and transform included.
    p.restore();
}

QImage renderImage(const ChartDrawing& d, int widthPx, const QColor& background, double dpr) {
    if (d.viewBox.isEmpty() || widthPx <= 0)
        return {};
    // The height follows the aspect ratio and is at least 1 pixel: a 600 × 300 drawing 800 wide is
    // 800 × 400.
    const int heightPx = std::max(1, qRound(widthPx * d.viewBox.height() / d.viewBox.width()));
    // The pixel buffer is scaled by dpr while painting stays in logical pixels; at dpr 2 the
    // example holds 1600 × 800 pixels.
    QImage image(qRound(widthPx * dpr), qRound(heightPx * dpr), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(background);
    QPainter p(&image);
    paintDrawing(p, d, QRectF(0, 0, widthPx, heightPx));
    return image;
}

void writePdf(const ChartDrawing& d, const QString& path, const QString& title) {
    QPdfWriter writer(path);
    writer.setTitle(title);
    writer.setResolution(300);
    // The page is sized in points to the view box, so a 600 × 300 drawing gets a page of 600 × 300
    // pt.
    writer.setPageSize(QPageSize(QSizeF(d.viewBox.width(), d.viewBox.height()), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p;
    if (!p.begin(&writer))
        throw Error(QStringLiteral("Could not write %1").arg(path));
    // writer.width() and height() are device pixels at 300 dpi, so the example page paints into
    // about 2500 × 1250.
    paintDrawing(p, d, QRectF(QPointF(0, 0), QSizeF(writer.width(), writer.height())));
    p.end();
}

} // namespace taktora::charts

/*
 * Paints one row per chart row. Each row has a caption with the step's number, name and average,
 * then a track holding the spread band, the average bar and markers for the minimum and maximum.
 * setChart stores the chart and recomputes the accessible description, the side room for maxima
 * beyond the scale and the height. Painting and tipAt both place tracks through trackRect, so hit
 * tests match the drawing.
 */
#include "analysis/ui/time_chart_view.h"

#include "app/theme.h"
#include "recording/duration_format.h"

#include <algorithm>
#include <QHelpEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QToolTip>

namespace taktora::analysis {
namespace {
constexpr int kTrack = 28;
constexpr int kGap = 4;
constexpr int kSpacing = 12;
const QColor kAverage(0x3b, 0x82, 0xf6);
const QColor kMin(0x10, 0xb9, 0x81);
const QColor kMax(0xf5, 0x9e, 0x0b);

QString minText(const StepStats& s) {
    return QStringLiteral("Min: ") + formatSeconds(s.minMs);
}
QString maxText(const StepStats& s) {
    return QStringLiteral("Max: ") + formatSeconds(s.maxMs);
}
QString outsideText(const StepStats& s) {
    return QStringLiteral("▸") + formatSeconds(s.maxMs);
}
} // namespace

TimeChartView::TimeChartView(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TimeChartView::setChart(TimeChart chart) {
    m_chart = std::move(chart);
    QStringList lines;
    for (const TimeChartRow& r : m_chart.rows)
        lines << QStringLiteral("%1. %2: ø %3, %4, %5")
                     .arg(QString::number(r.position + 1), r.name, formatSeconds(r.stats.avgMs),
                          minText(r.stats), maxText(r.stats));
    // One entry per row with its number, name, average, minimum and maximum, joined by semicolons.
    setAccessibleDescription(lines.join(QStringLiteral("; ")));
    m_outsideWidth = outsideWidth();
    // The height depends on the row count, so the layout must ask again.
    updateGeometry();
    update();
}

void TimeChartView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // outsideWidth measures with the font, so the reserved room is recomputed when the font
    // changes.
    if (event->type() == QEvent::FontChange)
        m_outsideWidth = outsideWidth();
}

int TimeChartView::rowHeight() const {
    return fontMetrics().height() + kGap + kTrack;
}

// The width is ignored. The height is n rows plus n − 1 gaps: 3 rows of 48 px give 3·48 + 2·12 =
// 168, and no rows give 0.
int TimeChartView::heightForWidth(int) const {
    const int n = int(m_chart.rows.size());
    return n == 0 ? 0 : n * rowHeight() + (n - 1) * kSpacing;
}

QSize TimeChartView::sizeHint() const {
    return {400, heightForWidth(400)};
}

int TimeChartView::outsideWidth() const {
    int w = 0;
    for (const TimeChartRow& r : m_chart.rows)
        if (r.maxOutside)
            w = std::max(w, fontMetrics().horizontalAdvance(outsideText(r.stats)) + 8);
    return w;
}

QRectF TimeChartView::trackRect(int index) const {
    // Each row starts one pitch (rowHeight plus kSpacing) below the previous one, with its track
    // under the caption and gap. The track keeps at least 40 px even when the room for outside
    // maxima would leave less.
    const int y = index * (rowHeight() + kSpacing) + fontMetrics().height() + kGap;
    return QRectF(0, y, std::max(40, width() - m_outsideWidth), kTrack);
}

void TimeChartView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeColors& c = theme::colors();
    const QFontMetrics fm = fontMetrics();
    // Only the rows in the exposed part: a long recording scrolls.
    const int pitch = rowHeight() + kSpacing;
    // Only rows the exposed rectangle touches are painted: with a pitch of 60, an exposed band
    // from y 130 to 250 paints rows 2 to 4. With no rows, last is −1 and the loop does nothing.
    const int first = std::max(0, event->rect().top() / pitch);
    const int last = std::min(int(m_chart.rows.size()) - 1, event->rect().bottom() / pitch);
    for (int i = first; i <= last; ++i) {
        const TimeChartRow& r = m_chart.rows[std::size_t(i)];
        const QRectF track = trackRect(i);
        const int y = int(track.top()) - kGap - fm.height();
        const QString value = QStringLiteral("ø ") + formatSeconds(r.stats.avgMs);
        const int valueWidth = fm.horizontalAdvance(value);
        p.setPen(c.text);
        // The caption is elided so that it leaves the right-aligned average and 12 px clear.
        p.drawText(QRect(0, y, width() - valueWidth - 12, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   fm.elidedText(QStringLiteral("%1. %2").arg(r.position + 1).arg(r.name), Qt::ElideRight,
                                 width() - valueWidth - 12));
        p.drawText(QRect(0, y, width(), fm.height()), Qt::AlignRight | Qt::AlignVCenter, value);

        const qreal tw = track.width();
        p.setPen(Qt::NoPen);
        p.setBrush(c.surfaceAlt);
        p.drawRoundedRect(track, 6, 6);
        QColor band = kAverage;
        band.setAlpha(0x33);
        p.setBrush(band);
        // Band ends are shares of the track width: at 300 px, 20 % and 60 % give x 60 and 180. The
        // band keeps a 2 px minimum so a zero spread stays visible.
        const qreal from = tw * r.bandFromPercent / 100.0;
        const qreal to = tw * r.bandToPercent / 100.0;
        p.drawRoundedRect(
            QRectF(track.left() + from, track.top() + 4, std::max(2.0, to - from), track.height() - 8), 4, 4);
        QColor avg = kAverage;
        avg.setAlphaF(0.85);
        p.setBrush(avg);
        const qreal avgWidth = tw * r.averagePercent / 100.0;
        p.drawRoundedRect(QRectF(track.left(), track.top() + 8, avgWidth, track.height() - 16), 3, 3);
        p.setPen(QPen(kMin, 2));
        p.drawLine(QPointF(track.left() + from, track.top() + 2),
                   QPointF(track.left() + from, track.bottom() - 2));
        if (!r.maxOutside) {
            p.setPen(QPen(kMax, 2));
            p.drawLine(QPointF(track.left() + to, track.top() + 2),
                       QPointF(track.left() + to, track.bottom() - 2));
        } else {
            // A maximum past the scale is written as text in the room beside the track, in place
            // of a marker.
            p.setPen(kMax);
            p.drawText(QRectF(track.right() + 6, track.top(), m_outsideWidth, track.height()),
                       Qt::AlignLeft | Qt::AlignVCenter, outsideText(r.stats));
        }
        if (r.averageInside) {
            p.setPen(Qt::white);
            p.drawText(QRectF(track.left() + 8, track.top(), avgWidth - 8, track.height()),
                       Qt::AlignLeft | Qt::AlignVCenter, formatSeconds(r.stats.avgMs));
        }
    }
}

QString TimeChartView::tipAt(const QPoint& pos) const {
    for (int i = 0; i < int(m_chart.rows.size()); ++i) {
        const TimeChartRow& r = m_chart.rows[std::size_t(i)];
        const QRectF track = trackRect(i);
        // The room beside the track is checked first, because it lies outside the track rectangle.
        if (r.maxOutside &&
            QRectF(track.right(), track.top(), m_outsideWidth + 6, track.height()).contains(pos))
            return maxText(r.stats);
        if (!track.contains(pos))
            continue;
        const qreal from = track.width() * r.bandFromPercent / 100.0;
        const qreal to = track.width() * r.bandToPercent / 100.0;
        // Each marker catches points within 4 px. The minimum is tested first, so it wins when
        // both ends are that close. With ends at 60 and 180, x 62 gives Min, 178 gives Max, 100
        // gives both and 250 gives nothing.
        if (std::abs(pos.x() - from) <= 4)
            return minText(r.stats);
        if (!r.maxOutside && std::abs(pos.x() - to) <= 4)
            return maxText(r.stats);
        if (pos.x() >= from && pos.x() <= to)
            return minText(r.stats) + QStringLiteral(" — ") + maxText(r.stats);
        // Tracks do not overlap, so a point inside this track ends the search.
        return {};
    }
    return {};
}

bool TimeChartView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = tipAt(help->pos());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        // The event is consumed in both cases, so the base class shows no tooltip of its own.
        return true;
    }
    return QWidget::event(event);
}

} // namespace taktora::analysis

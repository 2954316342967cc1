/*
 * Draws a vertical list of labelled horizontal bars in one widget, with an optional dashed line
 * and label across all bars. setRows stores the rows, builds the accessible description from them
 * and runs layoutRows, which computes each bar's top and the total height. heightForWidth reports
 * that height, and barRect and paintEvent read the tops, so a font change runs the layout again
 * because every height comes from the font metrics. paintEvent draws only the rows that meet the
 * exposed rectangle, and event shows a row's marker tip when the pointer is near its marker.
 */
#include "analysis/ui/bar_rows_view.h"

#include "app/theme.h"

#include <algorithm>
#include <QHelpEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QToolTip>

namespace taktora::analysis {
namespace {
// Pixel height of every bar, the same for every font.
constexpr int kBarHeight = 10;
// Space between a row's text line and its bar, and between the bar and its detail line.
constexpr int kGap = 4;
constexpr int kRowSpacing = 10;

// Returns the base font at 85% of its point size, never below 6 points; for example 10 pt gives
// 8.5 pt, and 6 pt gives 6 rather than 5.1.
QFont smallFont(const QFont& base) {
    QFont f = base;
    f.setPointSizeF(std::max(6.0, base.pointSizeF() * 0.85));
    return f;
}
} // namespace

BarRowsView::BarRowsView(QWidget* parent) : QWidget(parent) {
    // Fixed vertically, so the height comes from heightForWidth and layouts never stretch the
    // widget.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void BarRowsView::setRows(BarRows rows) {
    m_rows = std::move(rows);
    QStringList lines;
    for (const BarRow& r : m_rows.rows)
        lines << (r.detail.isEmpty() ? QStringLiteral("%1: %2").arg(r.label, r.value)
                                     : QStringLiteral("%1: %2 (%3)").arg(r.label, r.value, r.detail));
    // The line's label goes first so it is read before the rows.
    if (!m_rows.lineLabel.isEmpty())
        lines.prepend(m_rows.lineLabel);
    setAccessibleDescription(lines.join(QStringLiteral("; ")));
    // The layout must come before updateGeometry so the parent layout sees the new height.
    layoutRows();
    updateGeometry();
    update();
}

void BarRowsView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Text heights set every row top, so the cached tops and height are stale after a font change.
    if (event->type() == QEvent::FontChange)
        layoutRows();
}

// A row is a text line, a gap and a bar, plus a gap and a small-font line when it has a detail.
// With a 16 px text height, no line and no details, bars start at 20 and 60 and rows end at 30 and
// 70, so m_height is 70.
void BarRowsView::layoutRows() {
    m_tops.clear();
    int y = top();
    for (const BarRow& r : m_rows.rows) {
        m_tops.push_back(y + fontMetrics().height() + kGap);
        y += rowHeight(r) + kRowSpacing;
    }
    // Drops the spacing added after the last row and stays at 0 or above when there are no rows.
    m_height = std::max(0, y - kRowSpacing);
}

// When a line is shown, one text line plus a gap is reserved above the first row for its label.
int BarRowsView::top() const {
    return m_rows.linePercent ? fontMetrics().height() + kGap : 0;
}

int BarRowsView::rowHeight(const BarRow& row) const {
    int h = fontMetrics().height() + kGap + kBarHeight;
    if (!row.detail.isEmpty())
        h += kGap + QFontMetrics(smallFont(font())).height();
    return h;
}

// The width is ignored because the height depends only on the rows and the font.
int BarRowsView::heightForWidth(int) const {
    return m_height;
}

QSize BarRowsView::sizeHint() const {
    return {400, heightForWidth(400)};
}

// Valid only for indices below m_tops' size, which layoutRows keeps equal to the row count.
QRectF BarRowsView::barRect(int index) const {
    return QRectF(0, m_tops[std::size_t(index)], width(), kBarHeight);
}

void BarRowsView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeColors& c = theme::colors();
    const QFontMetrics fm = fontMetrics();
    const QFont small = smallFont(font());
    const int w = width();
    const QRect exposed = event->rect();
    for (int i = 0; i < int(m_rows.rows.size()); ++i) {
        const BarRow& r = m_rows.rows[std::size_t(i)];
        const QRectF bar = barRect(i);
        // Top of the row's text line, one text height and a gap above the bar.
        const int y = int(bar.top()) - kGap - fm.height();
        // Only the rows in the exposed part: a long recording scrolls.
        if (y > exposed.bottom() || bar.bottom() + kGap + fm.height() < exposed.top())
            continue;
        const int valueWidth = fm.horizontalAdvance(r.value);
        const QColor labelColor = r.labelColor.isValid() ? r.labelColor : c.text;
        p.setPen(labelColor);
        // Keeps the label clear of the right-aligned value plus 24 px, but never narrower than 20
        // px.
        const QString label = fm.elidedText(r.label, Qt::ElideRight, std::max(20, w - valueWidth - 24));
        p.drawText(QRect(0, y, w, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, label);
        if (r.dot) {
            p.setPen(Qt::NoPen);
            p.setBrush(labelColor);
            // A 3 px-radius dot, 8 px past the elided label's end and centred on the text line.
            p.drawEllipse(QPointF(fm.horizontalAdvance(label) + 8, y + fm.height() / 2.0), 3, 3);
        }
        p.setPen(c.text);
        p.drawText(QRect(0, y, w, fm.height()), Qt::AlignRight | Qt::AlignVCenter, r.value);

        p.setPen(Qt::NoPen);
        p.setBrush(c.surfaceAlt);
        // The full-width track is drawn first. The fill then covers the clamped percentage at 85%
        // opacity, so a 400 px bar at 62.5 gives 250 px.
        p.drawRoundedRect(bar, 4, 4);
        QColor fill = r.barColor;
        fill.setAlphaF(0.85);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(bar.left(), bar.top(),
                                 bar.width() * std::clamp(r.barPercent, 0.0, 100.0) / 100.0, bar.height()),
                          4, 4);
        if (r.markerPercent) {
            QPen pen(c.text, 1.5);
            pen.setDashPattern({2, 2});
            p.setPen(pen);
            const qreal x = bar.width() * std::clamp(*r.markerPercent, 0.0, 100.0) / 100.0;
            // The marker reaches 2 px above and below the bar.
            p.drawLine(QPointF(x, bar.top() - 2), QPointF(x, bar.bottom() + 2));
        }
        if (!r.detail.isEmpty()) {
            p.setFont(small);
            p.setPen(c.textMuted);
            p.drawText(QRectF(0, bar.bottom() + kGap, w, QFontMetrics(small).height()), Qt::AlignLeft,
                       r.detail);
            // Restores the normal font so the next row's label and value are not drawn small.
            p.setFont(font());
        }
    }
    // The line is drawn after every row so it lies on top of the bars. Its x is kept 1 px inside
    // both edges, and it starts just below the label space that top reserved.
    if (m_rows.linePercent) {
        const qreal x = std::clamp(w * *m_rows.linePercent / 100.0, 1.0, w - 1.0);
        QPen pen(m_rows.lineColor, 1.5);
        pen.setDashPattern({3, 3});
        p.setPen(pen);
        p.drawLine(QPointF(x, fm.height() + 1), QPointF(x, height()));
        p.setPen(m_rows.lineColor);
        const int tw = fm.horizontalAdvance(m_rows.lineLabel);
        // Centres the label on the line but keeps it inside the widget; with w 400, tw 60 and x
        // 390, left goes from 360 to 340.
        const int left = std::clamp(int(x) - tw / 2, 0, std::max(0, w - tw));
        p.drawText(QRect(left, 0, tw + 1, fm.height()), Qt::AlignCenter, m_rows.lineLabel);
    }
}

// A tooltip hit needs a row with both a marker and a tip, and the pointer within 5 px of the
// marker and 4 px above or below the bar. The first such row wins. Every tooltip event is
// consumed, so the widget's own tooltip is never shown.
bool BarRowsView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        for (int i = 0; i < int(m_rows.rows.size()); ++i) {
            const BarRow& r = m_rows.rows[std::size_t(i)];
            if (!r.markerPercent || r.markerTip.isEmpty())
                continue;
            const QRectF bar = barRect(i);
            const qreal x = bar.width() * *r.markerPercent / 100.0;
            if (QRectF(x - 5, bar.top() - 4, 10, bar.height() + 8).contains(help->pos())) {
                QToolTip::showText(help->globalPos(), r.markerTip, this);
                return true;
            }
        }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

} // namespace taktora::analysis

/*
 * Paints value-category segments side by side in one rounded bar, each as wide as its share of the
 * widget's width. Painting and tipAt walk the segments with the same arithmetic, so a tooltip
 * names the segment under the pointer. setSegments builds the accessible description from the same
 * texts the tooltips use.
 */
#include "analysis/ui/value_bar.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace taktora::analysis {
namespace {
const QColor kUnclassified(0x94, 0xa3, 0xb8);

QColor colorOf(int category) {
    // Indexes at or past the end of the category table get the unclassified color.
    return category < int(valueCategories().size()) ? valueCategories()[std::size_t(category)].color
                                                    : kUnclassified;
}
} // namespace

ValueBar::ValueBar(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(28);
}

void ValueBar::setSegments(std::vector<ValueSegment> segments, QStringList labels) {
    m_segments = std::move(segments);
    m_labels = std::move(labels);
    QStringList parts;
    for (const ValueSegment& s : m_segments)
        parts << tipOf(s);
    setAccessibleDescription(parts.join(QStringLiteral("; ")));
    update();
}

QString ValueBar::tipOf(const ValueSegment& s) const {
    // QStringList::value gives an empty string when no label exists at that category index.
    return QStringLiteral("%1: %2%").arg(m_labels.value(s.category)).arg(s.roundedShare);
}

void ValueBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 8, 8);
    // Clipping to the rounded rectangle rounds the outer corners of the first and last segments.
    p.setClipPath(clip);
    qreal x = 0;
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    for (const ValueSegment& s : m_segments) {
        // At 400 px, shares of 50, 30 and 20 give widths of 200, 120 and 80, starting at x 0, 200
        // and 320.
        const qreal w = width() * s.sharePercent / 100.0;
        const QRectF r(x, 0, w, height());
        p.fillRect(r, colorOf(s.category));
        if (s.labelled) {
            p.setPen(Qt::white);
            p.drawText(r, Qt::AlignCenter,
                       s.category == kUncategorized ? QStringLiteral("?")
                                                    : QStringLiteral("%1%").arg(s.roundedShare));
        }
        x += w;
    }
}

QString ValueBar::tipAt(const QPoint& pos) const {
    qreal x = 0;
    for (const ValueSegment& s : m_segments) {
        const qreal w = width() * s.sharePercent / 100.0;
        // With half-open ranges, a shared edge belongs to the segment on the right. A point past
        // the last segment, as when the shares sum to less than 100, gets no tip.
        if (pos.x() >= x && pos.x() < x + w)
            return tipOf(s);
        x += w;
    }
    return {};
}

bool ValueBar::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = tipAt(help->pos());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        return true;
    }
    return QWidget::event(event);
}

} // namespace taktora::analysis

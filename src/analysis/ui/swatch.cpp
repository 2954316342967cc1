/*
 * A small painted colour mark in one of four shapes, and a helper that pairs one with a muted
 * label to form a legend entry. The mark has a fixed size policy and a small size hint. It
 * repaints itself when its colour changes.
 */
#include "analysis/ui/swatch.h"

#include "analysis/ui/plain_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace taktora::analysis {

Swatch::Swatch(const QColor& color, Shape shape, QWidget* parent)
    : QWidget(parent), m_color(color), m_shape(shape) {
    // Fixed policy keeps the mark at its size hint instead of stretching with the row.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Swatch::setColor(const QColor& color) {
    m_color = color;
    // update schedules a repaint so the new colour shows without a relayout.
    update();
}

QSize Swatch::sizeHint() const {
    // Line shapes are wider so a dash pattern stays readable: 16 by 10 against 10 by 10.
    const bool line = m_shape == Shape::Line || m_shape == Shape::DashedLine;
    return {line ? 16 : 10, 10};
}

void Swatch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half-pixel inset puts antialiased edges on pixel centres; the rectangle spans width minus
    // one.
    const QRectF r(0.5, 0.5, width() - 1.0, height() - 1.0);
    switch (m_shape) {
    case Shape::Square:
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        p.drawRoundedRect(r, 2, 2);
        break;
    case Shape::Dot:
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        // A fixed radius of 4 gives an 8-pixel dot centred in the mark, whatever its size.
        p.drawEllipse(r.center(), 4, 4);
        break;
    case Shape::Line:
    case Shape::DashedLine: {
        QPen pen(m_color, 2);
        if (m_shape == Shape::DashedLine)
            pen.setDashPattern({2, 2});
        p.setPen(pen);
        p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
        break;
    }
    }
}

QWidget* legendItem(QWidget* parent, const QColor& color, const QString& text, Swatch::Shape shape) {
    auto* item = new QWidget(parent);
    auto* row = new QHBoxLayout(item);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // Vertical centring keeps the fixed-height mark level with the label text.
    row->addWidget(new Swatch(color, shape, item), 0, Qt::AlignVCenter);
    QLabel* label = plainLabel(item, "muted");
    label->setText(text);
    row->addWidget(label);
    return item;
}

} // namespace taktora::analysis

/*
 * A painted share bar plus two helpers for calculator widgets. CalcBar keeps a fraction, colour
 * and fill mode; setValue clamps the fraction and asks for a repaint only when something changed,
 * and paintEvent draws the rounded track first and the filled share over it. setRoleIfChanged
 * avoids needless restyling, and calcCard builds a framed column with an optional heading.
 */
#include "calculator/ui/calc_bar.h"

#include "app/theme.h"
#include "recording/ui/session_style.h"

#include <algorithm>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace taktora::calc {

CalcBar::CalcBar(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(8);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Width expands with the layout while the height stays at 8 pixels, matching sizeHint.
    setFixedHeight(8);
}

void CalcBar::setValue(double fraction, const QColor& color, Fill fill) {
    // Out-of-range input is clamped, e.g. 1.3 draws a full bar and -0.2 an empty one; an unchanged
    // triple skips the repaint.
    fraction = std::clamp(fraction, 0.0, 1.0);
    if (fraction == m_fraction && color == m_color && fill == m_fill)
        return;
    m_fraction = fraction;
    m_color = color;
    m_fill = fill;
    update();
}

void CalcBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF track = rect();
    // Half the height as radius gives both the track and the share fully rounded ends.
    const double radius = track.height() / 2;
    p.setBrush(theme::colors().surfaceAlt);
    p.drawRoundedRect(track, radius, radius);
    if (m_fraction <= 0)
        return;
    QRectF bar = track;
    bar.setWidth(track.width() * m_fraction);
    if (m_fill == Fill::Gradient) {
        // The gradient is anchored to the track's edges, not the bar's, so a share reaching
        // halfway shows only the first half of the colour run.
        QLinearGradient g(track.topLeft(), track.topRight());
        g.setColorAt(0, QColor(QStringLiteral("#f59e0b")));
        g.setColorAt(0.5, QColor(QStringLiteral("#06b6d4")));
        g.setColorAt(1, QColor(QStringLiteral("#60a5fa")));
        p.setBrush(g);
    } else {
        p.setBrush(m_color);
    }
    p.drawRoundedRect(bar, radius, radius);
}

void setRoleIfChanged(QWidget* widget, const char* role) {
    if (widget->property("role").toString() != QLatin1String(role))
        setTextRole(widget, role);
}

// `cardOut` must be non-null because it is written unconditionally; `titleOut` may be null to
// leave out the heading.
QVBoxLayout* calcCard(QWidget* parent, QFrame** cardOut, QLabel** titleOut) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("calcCard"));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(10);
    if (titleOut) {
        *titleOut = textLabel(card, "heading");
        layout->addWidget(*titleOut);
    }
    *cardOut = card;
    return layout;
}

} // namespace taktora::calc

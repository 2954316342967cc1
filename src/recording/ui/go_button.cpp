#include "recording/ui/go_button.h"

#include "app/theme.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace taktora {

GoButton::GoButton(QWidget* parent) : QPushButton(parent) {
    setObjectName(QStringLiteral("recorderGo"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
}

void GoButton::setDiameter(int diameter) {
    m_diameter = diameter;
    setFixedSize(sizeHint());
    update();
}

// Room for the focus ring around the circle.
QSize GoButton::sizeHint() const {
    return {m_diameter + 8, m_diameter + 8};
}

bool GoButton::hitButton(const QPoint& pos) const {
    const QPointF d = QPointF(pos) - QRectF(rect()).center();
    const qreal r = m_diameter / 2.0;
    return d.x() * d.x() + d.y() * d.y() <= r * r;
}

void GoButton::paintEvent(QPaintEvent*) {
    const auto& c = theme::colors();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle = QRectF(rect()).adjusted(4, 4, -4, -4);
    if (isEnabled()) {
        QLinearGradient g(circle.topLeft(), circle.bottomRight());
        QColor from(0x06, 0xb6, 0xd4);
        QColor to = c.accent;
        if (isDown()) {
            from = from.darker(115);
            to = to.darker(115);
        } else if (underMouse()) {
            from = from.lighter(108);
            to = to.lighter(108);
        }
        g.setColorAt(0, from);
        g.setColorAt(1, to);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(c.border);
    }
    p.drawEllipse(circle);
    if (hasFocus()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(c.text, 2));
        p.drawEllipse(circle.adjusted(-2.5, -2.5, 2.5, 2.5));
    }
    QFont f = font();
    f.setPixelSize(qMax(18, m_diameter * 30 / 132));
    f.setWeight(QFont::Black);
    f.setLetterSpacing(QFont::PercentageSpacing, 106);
    p.setFont(f);
    p.setPen(isEnabled() ? QColor(Qt::white) : c.textMuted);
    p.drawText(circle, Qt::AlignCenter, text());
}

} // namespace taktora

/*
 * Paints a checkable, rounded chip in a colour of its own and sizes it from its text. When
 * checked, the chip is filled with that colour and its text is white. When unchecked, it has a
 * faint outline, a light tint while the mouse is over it, and text in the colour. Focus adds an
 * accent ring just outside the chip.
 */
#include "analysis/ui/chip_button.h"

#include "app/theme.h"

#include <QPainter>

namespace taktora::analysis {

ChipButton::ChipButton(const QColor& color, QWidget* parent) : QAbstractButton(parent), m_color(color) {
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Hover events make the widget repaint on enter and leave, which keeps the underMouse tint up
    // to date.
    setAttribute(Qt::WA_Hover);
    setObjectName(QStringLiteral("chipButton"));
}

QSize ChipButton::sizeHint() const {
    const QFontMetrics fm(font());
    // This leaves 10 px of padding on each side horizontally and 6 px vertically.
    return {fm.horizontalAdvance(text()) + 20, fm.height() + 12};
}

void ChipButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The one-pixel inset keeps the border and the focus ring, drawn half a pixel further out,
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QColor faint = m_color;
    // The outline uses alpha 0x60 of the colour. The hover fill below uses alpha 0x18.
    faint.setAlpha(0x60);
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
    } else {
        p.setPen(QPen(faint, 1));
        p.setBrush(underMouse() ? QColor(m_color.red(), m_color.green(), m_color.blue(), 0x18)
                                : Qt::transparent);
    }
    p.drawRoundedRect(box, 7, 7);
    if (hasFocus()) {
        p.setPen(QPen(theme::colors().accent, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(-0.5, -0.5, 0.5, 0.5), 8, 8);
    }
    QFont f = font();
    f.setWeight(QFont::DemiBold);
    p.setFont(f);
    p.setPen(isChecked() ? QColor(Qt::white) : m_color);
    p.drawText(rect(), Qt::AlignCenter, text());
}

} // namespace taktora::analysis

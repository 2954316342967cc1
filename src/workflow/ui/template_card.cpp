/*
 * Paints one template as a button: a name row with an icon, a description wrapped to two lines,
 * and the block count pinned to the bottom. setTexts stores the three texts, updates the
 * accessible name, description and tooltip, and repaints. sizeHint adds up the same padding, icon
 * row, gaps and line heights that paintEvent lays out.
 */
#include "workflow/ui/template_card.h"

#include "app/theme.h"
#include "workflow/ui/block_icons.h"

#include <QPainter>
#include <QTextLayout>

namespace taktora::workflow {
namespace {

// Inner padding on every side, in pixels.
constexpr int kPad = 14;

// `text` in at most `lines` lines of `width`, the last one cut with an ellipsis.
QStringList wrapped(const QString& text, const QFont& font, int width, int lines) {
    QStringList out;
    QTextLayout layout(text, font);
    layout.beginLayout();
    int consumed = 0;
    // Stops at the line budget or when the layout runs out of text.
    while (out.size() < lines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        out << text.mid(line.textStart(), line.textLength()).trimmed();
        // Records where the last laid-out line ended, so that any text left over can be found.
        consumed = line.textStart() + line.textLength();
    }
    layout.endLayout();
    // Leftover text is joined onto the last line and cut to the width, so a description longer
    // than two lines ends its second line with an ellipsis.
    if (consumed < text.size() && !out.isEmpty())
        out.back() = QFontMetrics(font).elidedText(out.back() + QStringLiteral(" ") + text.mid(consumed),
                                                   Qt::ElideRight, width);
    return out;
}

} // namespace

TemplateCard::TemplateCard(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("templateCard"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, [this] { update(); });
}

void TemplateCard::setTexts(const QString& name, const QString& description, const QString& count) {
    m_name = name;
    m_description = description;
    m_count = count;
    setText(name);
    setAccessibleName(name);
    setAccessibleDescription(description + QStringLiteral(". ") + count);
    setToolTip(description);
    update();
}

QSize TemplateCard::sizeHint() const {
    const int line = fontMetrics().lineSpacing();
    // 2 paddings, a 22-pixel icon row, a gap of 6, two description lines, 8 and the count line.
    // With a spacing of 16 this is 28 + 22 + 6 + 32 + 8 + 16 = 112.
    return QSize(260, 2 * kPad + 22 + 6 + 2 * line + 8 + line);
}

QSize TemplateCard::minimumSizeHint() const {
    // Cards may narrow to 160 but keep the full height.
    return QSize(160, sizeHint().height());
}

void TemplateCard::enterEvent(QEnterEvent* event) {
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TemplateCard::leaveEvent(QEvent* event) {
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void TemplateCard::paintEvent(QPaintEvent*) {
    const ThemeColors& c = theme::colors();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool focus = hasFocus();
    // Focus draws a 2-pixel accent border; hover alone draws a 1-pixel accent border.
    p.setPen(QPen(focus || m_hover ? c.accent : c.border, focus ? 2 : 1));
    p.setBrush(isDown() ? c.border : (m_hover ? c.surfaceAlt : c.surface));
    // The rectangle is inset by 1 so the pen is not clipped at the widget's edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);

    const int inner = width() - 2 * kPad;
    int y = kPad;
    paintFlowIcon(p, QRectF(kPad, y, 22, 22), c.accent);
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(c.text);
    // The name starts 30 to the right: 22 for the icon plus 8 of space.
    p.drawText(QRect(kPad + 30, y, inner - 30, 22), Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(bold).elidedText(m_name, Qt::ElideRight, inner - 30));
    y += 22 + 6;
    p.setFont(font());
    p.setPen(c.textMuted);
    const int line = fontMetrics().lineSpacing();
    for (const QString& text : wrapped(m_description, font(), inner, 2)) {
        p.drawText(QRect(kPad, y, inner, line), Qt::AlignVCenter | Qt::AlignLeft, text);
        y += line;
    }
    // The count is placed from the bottom, whether the description took one line or two.
    y = height() - kPad - line;
    QFont small = font();
    small.setPointSizeF(font().pointSizeF() * 0.9);
    p.setFont(small);
    p.setPen(c.accent);
    p.drawText(QRect(kPad, y, inner, line), Qt::AlignVCenter | Qt::AlignLeft, m_count);
}

} // namespace taktora::workflow

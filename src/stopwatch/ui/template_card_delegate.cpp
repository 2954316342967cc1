#include "stopwatch/ui/template_card_delegate.h"

#include "app/theme.h"
#include "stopwatch/template_picker_model.h"
#include "stopwatch/ui/template_list_view.h"

#include <QPainter>
#include <QPainterPath>

namespace taktora {
namespace {

constexpr int kPad = 12;
constexpr int kLineGap = 2;

QFont boldFont(const QFont& base) {
    QFont f = base;
    f.setWeight(QFont::DemiBold);
    return f;
}

QFont smallFont(const QFont& base) {
    QFont f = base;
    f.setPointSizeF(base.pointSizeF() * 0.9);
    return f;
}

} // namespace

TemplateCardDelegate::TemplateCardDelegate(TemplateListView* view)
    : QStyledItemDelegate(view), m_view(view) {}

QRect TemplateCardDelegate::deleteRect(const QRect& rect) {
    return QRect(rect.right() - kDeleteSize - 6, rect.top() + 6, kDeleteSize, kDeleteSize);
}

QSize TemplateCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int spacing = m_view->spacing();
    const int full = qMax(160, m_view->viewport()->width() - 2 * spacing - 1);
    if (index.data(TemplatePickerModel::IsHeaderRole).toBool())
        return {full, kHeaderHeight};
    // The list view puts spacing on both sides of every item.
    const int width = m_view->twoColumns() ? (full - 2 * spacing) / 2 - 1 : full;
    const QFontMetrics bold(boldFont(option.font));
    const QFontMetrics small(smallFont(option.font));
    int height = 2 * kPad + bold.height() + kLineGap + small.height();
    if (!index.data(TemplatePickerModel::SubtitleRole).toString().isEmpty())
        height += kLineGap + small.height();
    return {width, height};
}

void TemplateCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (index.data(TemplatePickerModel::IsHeaderRole).toBool())
        paintHeader(painter, option, index);
    else
        paintCard(painter, option, index);
    painter->restore();
}

void TemplateCardDelegate::paintHeader(QPainter* p, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    const ThemeColors& c = theme::colors();
    const QRect r = option.rect;
    const bool focused = option.state & QStyle::State_HasFocus;
    if (option.state & QStyle::State_MouseOver) {
        p->setPen(Qt::NoPen);
        p->setBrush(c.surfaceAlt);
        p->drawRoundedRect(r.adjusted(0, 1, 0, -1), 8, 8);
    }
    if (focused) {
        p->setPen(QPen(c.accent, 2));
        p->setBrush(Qt::NoBrush);
        p->drawRoundedRect(QRectF(r).adjusted(1, 2, -1, -2), 8, 8);
    }
    // Chevron: down while open, right while closed.
    const bool open = index.data(TemplatePickerModel::ExpandedRole).toBool();
    const QPointF centre(r.left() + 16, r.center().y() + 0.5);
    QPainterPath chevron;
    if (open) {
        chevron.moveTo(centre + QPointF(-4, -2));
        chevron.lineTo(centre + QPointF(0, 2));
        chevron.lineTo(centre + QPointF(4, -2));
    } else {
        chevron.moveTo(centre + QPointF(-2, -4));
        chevron.lineTo(centre + QPointF(2, 0));
        chevron.lineTo(centre + QPointF(-2, 4));
    }
    p->setPen(QPen(c.textMuted, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p->setBrush(Qt::NoBrush);
    p->drawPath(chevron);

    const QString label = index.data(Qt::DisplayRole).toString();
    const QString count = QStringLiteral("(%1)").arg(index.data(TemplatePickerModel::CountRole).toInt());
    const QFont bold = boldFont(option.font);
    QRect text = r.adjusted(30, 0, -8, 0);
    p->setFont(bold);
    p->setPen(c.text);
    const QString shown = QFontMetrics(bold).elidedText(label, Qt::ElideRight, text.width() - 40);
    p->drawText(text, Qt::AlignVCenter | Qt::AlignLeft, shown);
    text.setLeft(text.left() + QFontMetrics(bold).horizontalAdvance(shown) + 6);
    p->setFont(option.font);
    p->setPen(c.textMuted);
    p->drawText(text, Qt::AlignVCenter | Qt::AlignLeft, count);
}

void TemplateCardDelegate::paintCard(QPainter* p, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    const ThemeColors& c = theme::colors();
    const QRectF card = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool hovered = option.state & QStyle::State_MouseOver;
    const bool focused = option.state & QStyle::State_HasFocus;
    p->setBrush(hovered ? c.surfaceAlt : c.surface);
    p->setPen(QPen(focused ? c.accent : c.border, focused ? 2 : 1));
    p->drawRoundedRect(focused ? card.adjusted(0.5, 0.5, -0.5, -0.5) : card, 10, 10);

    const bool deletable = index.data(TemplatePickerModel::DeletableRole).toBool();
    const bool showDelete = deletable && (hovered || focused);
    QRect text = option.rect.adjusted(kPad, kPad, -kPad, -kPad);
    if (deletable)
        text.setRight(deleteRect(option.rect).left() - 4);

    const QFont bold = boldFont(option.font);
    const QFont small = smallFont(option.font);
    const QFontMetrics bm(bold);
    const QFontMetrics sm(small);
    int y = text.top();
    p->setFont(bold);
    p->setPen(c.text);
    p->drawText(QRect(text.left(), y, text.width(), bm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                bm.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, text.width()));
    y += bm.height() + kLineGap;
    p->setFont(small);
    p->setPen(c.textMuted);
    const QString subtitle = index.data(TemplatePickerModel::SubtitleRole).toString();
    if (!subtitle.isEmpty()) {
        p->drawText(QRect(text.left(), y, text.width(), sm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    sm.elidedText(subtitle, Qt::ElideRight, text.width()));
        y += sm.height() + kLineGap;
    }
    p->setPen(c.accent);
    p->drawText(QRect(text.left(), y, text.width(), sm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                index.data(TemplatePickerModel::StepCountRole).toString());

    if (showDelete) {
        const QRectF del = deleteRect(option.rect);
        p->setPen(Qt::NoPen);
        p->setBrush(c.error);
        p->drawEllipse(del.adjusted(3, 3, -3, -3));
        p->setPen(QPen(c.accentText, 1.8, Qt::SolidLine, Qt::RoundCap));
        const QPointF m = del.center();
        p->drawLine(m + QPointF(-4, -4), m + QPointF(4, 4));
        p->drawLine(m + QPointF(-4, 4), m + QPointF(4, -4));
    }
}

} // namespace taktora

/*
 * Paints each row of the workflow list as a rounded card and reports the height that card needs.
 * sizeHint and paint walk the same stack of lines in the same order: the name always, the
 * description only when it is not empty, and the summary only when the block count is above zero.
 * If one of them changes without the other, text gets clipped or cards get gaps. Both read their
 * data from the list model's roles on the index, and paint takes its summary words from the
 * translate callback given at construction.
 */
#include "workflow/ui/workflow_card_delegate.h"

#include "app/icons.h"
#include "app/theme.h"
#include "workflow/flow_time_format.h"
#include "workflow/ui/block_icons.h"
#include "workflow/workflow_list_model.h"

#include <QPainter>

namespace taktora::workflow {
namespace {

// Padding inside the card on every side; sizeHint counts it twice in the height.
constexpr int kPad = 12;
// Side of the flow icon square; the text column starts after it plus 10px.
constexpr int kIcon = 22;
// Side of the chevron at the right edge; the text width loses this plus 8px.
constexpr int kChevron = 16;

} // namespace

WorkflowCardDelegate::WorkflowCardDelegate(Translate translate, QObject* parent)
    : QStyledItemDelegate(parent), m_tr(std::move(translate)) {}

QSize WorkflowCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int line = option.fontMetrics.lineSpacing();
    int lines = 1;
    if (!index.data(WorkflowListModel::DescriptionRole).toString().isEmpty())
        ++lines;
    if (index.data(WorkflowListModel::BlockCountRole).toInt() > 0)
        ++lines;
    // The 3px steps between lines and kGap must match paint. Example with lineSpacing 17 and all
    // three lines shown: 2*12 + 3*17 + 2*3 + 8 = 89. The width of 300 is only a hint; the view
    // sets the real width.
    return QSize(300, 2 * kPad + lines * line + (lines - 1) * 3 + kGap);
}

void WorkflowCardDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const ThemeColors& c = theme::colors();
    // Bottom inset by kGap, the same kGap sizeHint added, so the space between cards stays
    // unpainted.
    const QRect card = option.rect.adjusted(1, 0, -1, -kGap);
    const bool hover = option.state & QStyle::State_MouseOver;
    const bool focus = option.state & QStyle::State_HasFocus;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // Focus draws a 2px accent border, hover a 1px accent border, and otherwise a 1px plain
    // border.
    p->setPen(QPen(focus || hover ? c.accent : c.border, focus ? 2 : 1));
    p->setBrush(hover ? c.surfaceAlt : c.surface);
    // Half-pixel inset keeps the antialiased stroke inside the card rect.
    p->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);

    const QFontMetrics fm = option.fontMetrics;
    const int line = fm.lineSpacing();
    const int x = card.left() + kPad + kIcon + 10;
    // Text column runs from the end of the icon to 8px before the chevron.
    const int textWidth = card.right() - kPad - kChevron - 8 - x;
    int y = card.top() + kPad;
    paintFlowIcon(*p, QRectF(card.left() + kPad, y + (line - kIcon) / 2.0, kIcon, kIcon), c.accent);
    // Chevron is centred on the whole card and rendered at the device pixel ratio.
    p->drawPixmap(QRect(card.right() - kPad - kChevron, card.center().y() - kChevron / 2, kChevron, kChevron),
                  icons::pixmap(QStringLiteral("chevron-right"), c.textMuted, kChevron,
                                p->device()->devicePixelRatioF()));

    QFont bold = option.font;
    bold.setBold(true);
    p->setFont(bold);
    p->setPen(c.text);
    // Elided with bold metrics because bold text is wider than option.fontMetrics assumes.
    p->drawText(
        QRect(x, y, textWidth, line), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(bold).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textWidth));
    y += line + 3;
    p->setFont(option.font);
    if (const QString description = index.data(WorkflowListModel::DescriptionRole).toString();
        !description.isEmpty()) {
        p->setPen(c.textMuted);
        // Newlines become spaces so a multi-line description still fits on one elided line.
        const QString oneLine = QString(description).replace(QLatin1Char('\n'), QLatin1Char(' '));
        p->drawText(QRect(x, y, textWidth, line), Qt::AlignLeft | Qt::AlignVCenter,
                    fm.elidedText(oneLine, Qt::ElideRight, textWidth));
        y += line + 3;
    }

    const int blocks = index.data(WorkflowListModel::BlockCountRole).toInt();
    if (blocks > 0) {
        const double cycle = index.data(WorkflowListModel::TotalCycleRole).toDouble();
        const int waste = index.data(WorkflowListModel::WasteBlocksRole).toInt();
        struct Part {
            QString text;
            QColor color;
        };
        std::vector<Part> parts{
            {QString::number(blocks) + QLatin1Char(' ') +
                 m_tr(QStringLiteral("summary.blocks"), {{QStringLiteral("count"), blocks}}),
             c.textMuted}};
        // Total cycle time appears only when positive, and waste count only when positive; waste
        // uses the warning colour.
        if (cycle > 0)
            parts.push_back({m_tr(QStringLiteral("summary.totalCycleTime"), {}) + QStringLiteral(": ") +
                                 formatListTime(cycle),
                             c.textMuted});
        if (waste > 0)
            parts.push_back(
                {QString::number(waste) + QLatin1Char(' ') + m_tr(QStringLiteral("summary.wasteBlocks"), {}),
                 c.warning});
        // Parts flow left to right on one line; the loop stops once px reaches the right edge.
        int px = x;
        const int right = x + textWidth;
        for (size_t i = 0; i < parts.size() && px < right; ++i) {
            // Every part after the first gets a dot separator.
            const QString text = (i > 0 ? QStringLiteral("·  ") : QString()) + parts[i].text;
            // Each part is elided to whatever width is still left, so a long last part ends in an
            // ellipsis instead of overflowing.
            const QString shown = fm.elidedText(text, Qt::ElideRight, right - px);
            p->setPen(parts[i].color);
            p->drawText(QRect(px, y, right - px, line), Qt::AlignLeft | Qt::AlignVCenter, shown);
            // Next part starts after the drawn (possibly elided) width plus two spaces.
            px += fm.horizontalAdvance(shown) + fm.horizontalAdvance(QStringLiteral("  "));
        }
    }
    p->restore();
}

} // namespace taktora::workflow

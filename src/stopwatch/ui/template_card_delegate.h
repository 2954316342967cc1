#pragma once
#include <QStyledItemDelegate>

namespace taktora {

class TemplateListView;

// Draws a group header (chevron, label, count) or a template card (name,
// subtitle, step count and, while hovered or current, the delete button of a
// user template).
class TemplateCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 36;
    static constexpr int kDeleteSize = 28;

    explicit TemplateCardDelegate(TemplateListView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Where the delete button sits in a card of `rect`.
    static QRect deleteRect(const QRect& rect);

private:
    void paintHeader(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void paintCard(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    TemplateListView* m_view;
};

} // namespace taktora

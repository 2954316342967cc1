#pragma once
#include <functional>
#include <QStyledItemDelegate>

namespace taktora::workflow {

// Paints one workflow of the list as a card: icon, name, description, a
// chevron, and the summary line with the blocks that show waste in amber.
class WorkflowCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using Translate = std::function<QString(const QString& key, const QVariantMap& values)>;

    explicit WorkflowCardDelegate(Translate translate, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static constexpr int kGap = 8; // between two cards

private:
    Translate m_tr;
};

} // namespace taktora::workflow

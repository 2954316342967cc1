#pragma once
#include <QStyledItemDelegate>

namespace taktora {

// Draws the edit and delete buttons of a coaching table row and reports
// presses on them. Drawn, not widgets: the table holds thousands of rows.
class TableActionsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TableActionsDelegate(QObject* parent = nullptr);

    enum class Hit { None, Edit, Delete };
    // Which button lies under `pos` in a cell drawn at `cell`.
    static Hit hitAt(const QRect& cell, const QPoint& pos);
    static QRect editRect(const QRect& cell);
    static QRect deleteRect(const QRect& cell);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

Q_SIGNALS:
    void editRequested(const QModelIndex& index);
    void deleteRequested(const QModelIndex& index);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};

} // namespace taktora

#pragma once
#include <QTableView>

namespace taktora {

// A table whose first column stays in place when it scrolls sideways: a
// second view showing only that column lies over the left edge, sharing the
// model, the selection and the vertical scrolling.
class FrozenTableView : public QTableView {
    Q_OBJECT
public:
    explicit FrozenTableView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    QTableView* frozenView() const { return m_frozen; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    void showOnlyFirstColumn();
    void placeFrozen();

    QTableView* m_frozen;
};

} // namespace taktora

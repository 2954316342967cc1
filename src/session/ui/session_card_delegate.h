#pragma once
#include <QHash>
#include <QPixmap>
#include <QStyledItemDelegate>

namespace taktora {

class SessionListView;

// The parts of a session card that react to the pointer and the keyboard.
enum class CardPart { Card, Rename, Delete };

// Paints a session as a card: the process large on one line, date, employee
// and coach below, pencil and bin at the right. All cards are equally tall,
// so the view lays out thousands of them without asking each one. The
// pencil's editor renames in place.
class SessionCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    struct Geometry {
        QRect card;
        QRect title;
        QRect details;
        QRect rename;
        QRect remove;
    };

    explicit SessionCardDelegate(SessionListView* view);

    // Where the parts of the card in `itemRect` lie, for painting and hit testing.
    Geometry geometry(const QRect& itemRect, const QFont& font) const;
    // The height of every row, the gap below the card included.
    int rowHeight(const QFont& font) const;
    CardPart partAt(const QRect& itemRect, const QFont& font, const QPoint& pos) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // Hands the text to the model, which stores a trimmed, non-empty, changed name.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    // Tab leaves the rename field like leaving it with the pointer: it commits and closes.
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    void paintButton(QPainter* p, const QRect& r, const QString& icon, const QColor& active, bool hovered,
                     bool focused) const;
    const QPixmap& icon(const QString& name, const QColor& color, qreal dpr) const;

    SessionListView* m_view;
    mutable QHash<QString, QPixmap> m_icons;
};

} // namespace taktora

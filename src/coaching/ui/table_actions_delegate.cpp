/*
 * Draws and handles the edit and delete buttons in a coaching table's action column. The buttons
 * are not widgets but geometry inside the cell: editRect and deleteRect place two 28 px squares 4
 * px apart around the cell centre. paint draws hover backgrounds and icons into them, and
 * editorEvent maps a left-button release onto them to emit editRequested or deleteRequested. A row
 * whose BusyRole is true shows three dots instead of the bin. While the model reports a running
 * delete, bins are drawn in the border colour and their clicks are swallowed.
 */
#include "coaching/ui/table_actions_delegate.h"

#include "app/icons.h"
#include "app/theme.h"
#include "coaching/ui/coaching_table_model.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>

namespace taktora {

namespace {
constexpr int kButton = 28;
constexpr int kGap = 4;
constexpr int kIcon = 16;

// Rendering an icon parses its drawing: every visible row would pay for it on each paint.
QPixmap cachedIcon(const QString& name, const QColor& colour, qreal dpr) {
    // The key holds name, colour and pixel ratio, so each theme colour and screen density gets its
    // own pixmap.
    const QString key = QStringLiteral("coachingAction:%1:%2:%3").arg(name, colour.name()).arg(dpr);
    QPixmap pm;
    if (!QPixmapCache::find(key, &pm)) {
        pm = icons::pixmap(name, colour, kIcon, dpr);
        QPixmapCache::insert(key, pm);
    }
    return pm;
}

// Another row's delete is running: every delete waits.
bool deleteBlocked(const QModelIndex& index) {
    const auto* model = qobject_cast<const CoachingTableModel*>(index.model());
    // Models other than CoachingTableModel never block deletes.
    return model && model->deleting() != 0;
}
} // namespace

TableActionsDelegate::TableActionsDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QRect TableActionsDelegate::editRect(const QRect& cell) {
    // With a cell centre at x 100, edit spans 70 to 97 and delete, moved 32 px right, spans 102 to
    // 129, leaving the 4 px gap centred on 100.
    const int left = cell.center().x() - kButton - kGap / 2;
    return QRect(left, cell.center().y() - kButton / 2, kButton, kButton);
}

QRect TableActionsDelegate::deleteRect(const QRect& cell) {
    return editRect(cell).translated(kButton + kGap, 0);
}

TableActionsDelegate::Hit TableActionsDelegate::hitAt(const QRect& cell, const QPoint& pos) {
    if (editRect(cell).contains(pos))
        return Hit::Edit;
    if (deleteRect(cell).contains(pos))
        return Hit::Delete;
    return Hit::None;
}

QSize TableActionsDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    // 28 + 28 + 4 + 16 = 76 px wide, 28 + 8 = 36 px high.
    return QSize(2 * kButton + kGap + 16, kButton + 8);
}

void TableActionsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    QStyleOptionViewItem base = option;
    initStyleOption(&base, index);
    // Clearing the text lets the base paint draw background and selection without the cell's
    // display text.
    base.text.clear();
    QStyledItemDelegate::paint(painter, base, index);

    const ThemeColors& c = theme::colors();
    const bool busy = index.data(CoachingTableModel::BusyRole).toBool();
    const bool blocked = deleteBlocked(index);
    const QRect edit = editRect(option.rect);
    const QRect del = deleteRect(option.rect);
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The option carries no mouse position, so the hovered button is found from the cursor;
    // without a widget an off-cell point is used.
    const QPoint mouse = option.widget ? option.widget->mapFromGlobal(QCursor::pos()) : QPoint(-1, -1);
    for (const QRect& r : {edit, del}) {
        if ((option.state & QStyle::State_MouseOver) && r.contains(mouse)) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(c.surfaceAlt);
            painter->drawRoundedRect(r, 6, 6);
        }
    }
    // (28 − 16) / 2 = 6 px on each side centres the 16 px icon in its button.
    const QPoint inset((kButton - kIcon) / 2, (kButton - kIcon) / 2);
    painter->drawPixmap(edit.topLeft() + inset, cachedIcon(QStringLiteral("pencil"), c.textMuted, dpr));
    if (busy) {
        // The running delete: three dots instead of the bin.
        painter->setPen(Qt::NoPen);
        painter->setBrush(c.textMuted);
        for (int i = -1; i <= 1; ++i)
            painter->drawEllipse(QPointF(del.center().x() + i * 6, del.center().y()), 2, 2);
    } else {
        painter->drawPixmap(del.topLeft() + inset,
                            cachedIcon(QStringLiteral("trash"), blocked ? c.border : c.error, dpr));
    }
    painter->restore();
}

bool TableActionsDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) {
    // Acting on release only, and only for the left button.
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    switch (hitAt(option.rect, mouse->position().toPoint())) {
    case Hit::Edit:
        Q_EMIT editRequested(index);
        return true;
    case Hit::Delete:
        // A blocked delete still returns true, so the click is used up without a request.
        if (!deleteBlocked(index))
            Q_EMIT deleteRequested(index);
        return true;
    case Hit::None:
        break;
    }
    // A click between or beside the buttons is left to the view.
    return false;
}

} // namespace taktora

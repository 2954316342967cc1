/*
 * A list view that draws each history entry as a card through a private delegate, and turns clicks
 * and keys into editRequested or deleteRequested with the entry's id. The delegate reads
 * everything it shows from the model's roles. The view has its scroll bars off and a fixed height
 * equal to the sum of its rows, refitted whenever the model changes, so the surrounding page does
 * the scrolling. The view's deleteRect reuses the delegate's geometry, so hit tests and painting
 * agree.
 */
#include "coaching/ui/history_view.h"

#include "app/services.h"
#include "app/theme.h"
#include "coaching/ui/history_model.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace taktora {

namespace {

constexpr int kGap = 8;      // between cards
constexpr int kPadding = 12; // inside a card
// Vertical space between preview lines.
constexpr int kLineGap = 3;

QFont boldOf(QFont f) {
    f.setBold(true);
    return f;
}

// Draws one history card: the date, its lines and a "Delete" button at the right.
class HistoryDelegate : public QStyledItemDelegate {
public:
    HistoryDelegate(const ShellServices& services, HistoryView* view)
        : QStyledItemDelegate(view), m_services(services), m_view(view) {}

    QString deleteText() const {
        return m_services.tr(QStringLiteral("page.deleteEntry"), {}, QStringLiteral("coaching"));
    }

    // The width is the label's advance plus 20 and the height the font height plus 10. The button
    // is right-aligned inside the padding and raised 4 px above it. Example: a 50 px label on a
    // card whose right edge is 399 gives w = 70 and x = 399 − 12 − 70 + 1 = 318.
    QRect deleteRect(const QRect& card, const QFont& font) const {
        const QFontMetrics fm(font);
        const int w = fm.horizontalAdvance(deleteText()) + 20;
        const int h = fm.height() + 10;
        return QRect(card.right() - kPadding - w + 1, card.top() + kPadding - 4, w, h);
    }

    // The item rect includes the gap below the card. Cutting it off makes clicks in the gap fall
    // outside every card.
    static QRect cardRect(const QRect& item) { return item.adjusted(0, 0, 0, -kGap); }

    // Example: with a font height of 16 and two lines, 24 + 16 + 6 + 2 × 19 = 84, plus the 8 px
    // gap gives 92.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QFontMetrics fm(option.font);
        const int lines = int(index.data(HistoryModel::LinesRole).toStringList().size());
        const int height = 2 * kPadding + fm.height() + 6 + lines * (fm.height() + kLineGap);
        return QSize(200, height + kGap);
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const ThemeColors& c = theme::colors();
        const QRect card = cardRect(option.rect);
        const bool edited = index.data(HistoryModel::EditedRole).toBool();
        // The focus ring is drawn only while the view itself has focus, so the current card loses
        // it when focus leaves the list.
        const bool focused = (option.state & QStyle::State_HasFocus) && m_view->hasFocus();
        const bool hover = option.state & QStyle::State_MouseOver;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        // The border is accent when edited or focused (2 px when focused), the muted text colour
        // on hover, and the plain border colour otherwise.
        p->setPen(QPen(edited || focused ? c.accent : hover ? c.textMuted : c.border, focused ? 2 : 1));
        p->setBrush(edited ? c.accentSoft : c.surface);
        // The half-pixel inset keeps the antialiased 1 px stroke inside the card rect.
        p->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);

        const QFontMetrics fm(option.font);
        const QRect del = deleteRect(card, option.font);
        const int textLeft = card.left() + kPadding;
        // Only the date stops short of the button. The preview lines start below the button's
        // bottom edge, so they run to the right padding.
        const int textRight = del.left() - 8;
        int y = card.top() + kPadding;
        p->setFont(boldOf(option.font));
        p->setPen(edited ? c.accentSoftText : c.text);
        p->drawText(QRect(textLeft, y, textRight - textLeft, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    index.data(Qt::DisplayRole).toString());
        y += fm.height() + 6;
        p->setFont(option.font);
        p->setPen(edited ? c.accentSoftText : c.textMuted);
        const int lineRight = card.right() - kPadding;
        for (const QString& line : index.data(HistoryModel::LinesRole).toStringList()) {
            p->drawText(QRect(textLeft, y, lineRight - textLeft, fm.height()),
                        Qt::AlignLeft | Qt::AlignVCenter,
                        fm.elidedText(line, Qt::ElideRight, lineRight - textLeft));
            y += fm.height() + kLineGap;
        }

        const bool busy = index.data(HistoryModel::BusyRole).toBool();
        const bool blocked = index.data(HistoryModel::DeleteBlockedRole).toBool();
        p->setPen(Qt::NoPen);
        p->setBrush(c.surfaceAlt);
        p->drawRoundedRect(del, 6, 6);
        p->setPen(blocked ? c.textMuted : c.error);
        // A busy row shows an ellipsis instead of the label. A blocked row still draws its button,
        // only in the muted colour.
        p->drawText(del, Qt::AlignCenter, busy ? QStringLiteral("…") : deleteText());
        p->restore();
    }

protected:
    // Acts only on a left-button release inside the card. It returns true to consume the event,
    // even when a blocked delete emits nothing.
    bool editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !cardRect(option.rect).contains(mouse->position().toPoint()))
            return false;
        const Id id = index.data(HistoryModel::ReflectionIdRole).toLongLong();
        if (deleteRect(cardRect(option.rect), option.font).contains(mouse->position().toPoint())) {
            if (!index.data(HistoryModel::DeleteBlockedRole).toBool())
                Q_EMIT m_view->deleteRequested(id);
        } else {
            Q_EMIT m_view->editRequested(id);
        }
        return true;
    }

private:
    const ShellServices& m_services;
    HistoryView* m_view;
};

} // namespace

HistoryView::HistoryView(const ShellServices& services, HistoryModel* model, QWidget* parent)
    : QListView(parent) {
    setObjectName(QStringLiteral("historyList"));
    setModel(model);
    setItemDelegate(new HistoryDelegate(services, this));
    // Mouse tracking is needed for State_MouseOver to reach the delegate's hover colour.
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    connect(model, &QAbstractItemModel::modelReset, this, &HistoryView::fitHeight);
    connect(model, &QAbstractItemModel::layoutChanged, this, &HistoryView::fitHeight);
    // The height is refitted on every change, so it always equals the sum of the row heights.
    connect(model, &QAbstractItemModel::dataChanged, this, &HistoryView::fitHeight);
    fitHeight();
}

QRect HistoryView::deleteRect(const QModelIndex& index) const {
    const auto* d = static_cast<const HistoryDelegate*>(itemDelegate());
    return d->deleteRect(HistoryDelegate::cardRect(visualRect(index)), font());
}

// Each row's size hint already includes its kGap. An empty model gives only 2 × frameWidth, which
// is 0 with NoFrame.
void HistoryView::fitHeight() {
    int height = 0;
    for (int row = 0; row < model()->rowCount(); ++row)
        height += sizeHintForRow(row);
    setFixedHeight(height + 2 * frameWidth());
}

// Uses the current index even though selection is off. The handled keys are consumed, even a
// blocked Delete. Other keys, or no current card, fall through to QListView's navigation.
void HistoryView::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    if (current.isValid()) {
        const Id id = current.data(HistoryModel::ReflectionIdRole).toLongLong();
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            Q_EMIT editRequested(id);
            return;
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            if (!current.data(HistoryModel::DeleteBlockedRole).toBool())
                Q_EMIT deleteRequested(id);
            return;
        default:
            break;
        }
    }
    QListView::keyPressEvent(event);
}

} // namespace taktora

/*
 * Draws the notes list through a delegate: each note is a rounded card with a header of page,
 * optional badge and time, a trash button at the top right, and the wrapped text below. sizeHint
 * and paint use the same wrap flags and both lay out against noteWidth(), so measured and drawn
 * heights agree. A left click on the trash square, or Delete or Backspace on the current row,
 * emits deleteRequested with the note's id.
 */
#include "guidance/ui/notes_view.h"

#include "app/icons.h"
#include "app/theme.h"
#include "guidance/ui/notes_model.h"
#include "i18n/catalog.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace taktora {

namespace {

constexpr int kPadding = 10;
constexpr int kGap = 6;
constexpr int kButton = 24;
constexpr int kMaxHeight = 260;

// A 24-pixel square at the top right, shifted 4 pixels into the padding: a card spanning x 0–299
// from y 0 gets it at x 269, y 6.
QRect buttonRect(const QRect& card) {
    return QRect(card.right() - kPadding - kButton + 4, card.top() + kPadding - 4, kButton, kButton);
}

// Height of `text` wrapped to `width`, line breaks kept.
int textHeight(const QString& text, const QFont& font, int width) {
    const QFontMetrics fm(font);
    // The tall bound keeps the measurement from clipping; the width is floored at 1.
    return fm
        .boundingRect(QRect(0, 0, std::max(1, width), 100000), Qt::TextWordWrap | Qt::TextWrapAnywhere, text)
        .height();
}

class NotesDelegate : public QStyledItemDelegate {
public:
    explicit NotesDelegate(NotesView* view) : QStyledItemDelegate(view), m_view(view) {}

    static QRect cardRect(const QRect& item) { return item.adjusted(0, 0, 0, -kGap); }

    int textWidth() const { return m_view->noteWidth() - 2 * kPadding; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QFontMetrics fm(option.font);
        const int text = textHeight(index.data(NotesModel::TextRole).toString(), option.font, textWidth());
        // Padding twice, one header line, 4 pixels, the text and the gap: a 16-pixel font with two
        // text lines gives 20 + 16 + 4 + 32 + 6 = 78.
        return QSize(m_view->noteWidth(), 2 * kPadding + fm.height() + 4 + text + kGap);
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const ThemeColors& c = theme::colors();
        const QRect card = cardRect(option.rect);
        // The accent outline marks the current row only while the list has focus.
        const bool focused = (option.state & QStyle::State_HasFocus) && m_view->hasFocus();
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(QPen(focused ? c.accent : c.border, focused ? 2 : 1));
        p->setBrush(c.surfaceAlt);
        p->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);

        QFont small = option.font;
        small.setPointSizeF(option.font.pointSizeF() * 0.9);
        QFont bold = small;
        bold.setBold(true);
        const QFontMetrics fm(option.font);
        const QRect button = buttonRect(card);
        int x = card.left() + kPadding;
        const int y = card.top() + kPadding;
        p->setFont(bold);
        p->setPen(c.text);
        const QString page = index.data(NotesModel::PageRole).toString();
        const QString time = index.data(NotesModel::TimeRole).toString();
        const QFontMetrics bm(bold);
        const int timeWidth = QFontMetrics(small).horizontalAdvance(time);
        // This is the room left of the time and the button; the page gets half of it, but at least
        // 20. With the button at 269, the page at 10 and a time 30 wide, 217 is left, so the page
        // is elided to 108.
        const int room = button.left() - x - timeWidth - 12;
        const QString shownPage = bm.elidedText(page, Qt::ElideRight, std::max(20, room / 2));
        p->drawText(QRect(x, y, bm.horizontalAdvance(shownPage), fm.height()),
                    Qt::AlignLeft | Qt::AlignVCenter, shownPage);
        x += bm.horizontalAdvance(shownPage) + 8;
        const QString badge = index.data(NotesModel::CardRole).toString();
        if (!badge.isEmpty()) {
            const QFontMetrics sm(small);
            const QRect pill(x, y + 1, sm.horizontalAdvance(badge) + 12, fm.height() - 2);
            p->setPen(Qt::NoPen);
            p->setBrush(c.accentSoft);
            p->drawRoundedRect(pill, pill.height() / 2.0, pill.height() / 2.0);
            p->setFont(small);
            p->setPen(c.accentSoftText);
            p->drawText(pill, Qt::AlignCenter, badge);
            x = pill.right() + 8;
        }
        p->setFont(small);
        p->setPen(c.textMuted);
        p->drawText(QRect(x, y, std::max(0, button.left() - x - 4), fm.height()),
                    Qt::AlignLeft | Qt::AlignVCenter, time);
        const qreal dpr = p->device() ? p->device()->devicePixelRatioF() : 1.0;
        // Drawn at the device pixel ratio to stay sharp, the 16-pixel icon sits 4 pixels in,
        // centred in the 24-pixel square.
        p->drawPixmap(button.topLeft() + QPoint(4, 4),
                      icons::pixmap(QStringLiteral("trash"), c.error, 16, dpr));

        p->setFont(option.font);
        p->setPen(c.text);
        // The text fills from under the header to the card bottom less the padding.
        const QRect textRect(card.left() + kPadding, y + fm.height() + 4, card.width() - 2 * kPadding,
                             card.bottom() - kPadding - (y + fm.height() + 4) + 1);
        p->drawText(textRect, Qt::TextWordWrap | Qt::TextWrapAnywhere | Qt::AlignLeft | Qt::AlignTop,
                    index.data(NotesModel::TextRole).toString());
        p->restore();
    }

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        // Only left-button releases inside the trash square are taken; returning true consumes
        // them.
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton ||
            !buttonRect(cardRect(option.rect)).contains(mouse->position().toPoint()))
            return false;
        Q_EMIT m_view->deleteRequested(index.data(NotesModel::NoteIdRole).toLongLong());
        return true;
    }

private:
    NotesView* m_view;
};

} // namespace

NotesView::NotesView(NotesModel* model, QWidget* parent) : QListView(parent) {
    setObjectName(QStringLiteral("notesList"));
    setModel(model);
    setItemDelegate(new NotesDelegate(this));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(ScrollPerPixel);
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setResizeMode(Adjust);
    viewport()->setAutoFillBackground(false);
    // sizeHint depends on the rows, so a reset makes the layout ask again.
    connect(model, &QAbstractItemModel::modelReset, this, &QWidget::updateGeometry);
}

QRect NotesView::deleteRect(const QModelIndex& index) const {
    return buttonRect(NotesDelegate::cardRect(visualRect(index)));
}

int NotesView::noteWidth() const {
    const int shown = viewport()->width();
    if (isVisible() && shown >= 100)
        return shown;
    // Not laid out yet: the card's width less its margins.
    const QWidget* card = parentWidget();
    // Before that, the card's width less its contents margins and 28 is used: a 340-wide card
    // without contents margins gives 312.
    return card ? card->width() - card->contentsMargins().left() - card->contentsMargins().right() - 28
                : shown;
}

QSize NotesView::sizeHint() const {
    int height = 0;
    // Row heights add up until they reach kMaxHeight, which also caps the result: rows of 78 stop
    // at 312 and the hint is 260, and the rest scrolls.
    for (int row = 0; row < model()->rowCount() && height < kMaxHeight; ++row)
        height += sizeHintForRow(row);
    return QSize(QListView::sizeHint().width(), std::min(height, kMaxHeight));
}

void NotesView::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    // Selection is off, so the current row is the only target.
    if (current.isValid() && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)) {
        Q_EMIT deleteRequested(current.data(NotesModel::NoteIdRole).toLongLong());
        return;
    }
    QListView::keyPressEvent(event);
}

void NotesView::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    // Wrapped notes change height with the width.
    scheduleDelayedItemsLayout();
}

} // namespace taktora

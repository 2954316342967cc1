/*
 * Paints each session row of SessionListView as a rounded card with an elided name, a details line
 * and pencil and bin buttons. One geometry() calculation places everything, and painting, hit
 * testing through partAt() and the rename editor's placement all share it. Hover, the current row,
 * editing and the focused card part are read from the view on every paint. Tinted icons are cached
 * by name, colour and pixel ratio until the theme changes. The editor is a line edit laid over the
 * title that hands its text to the model.
 */
#include "session/ui/session_card_delegate.h"

#include "app/icons.h"
#include "app/theme.h"
#include "session/ui/session_list_view.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

namespace taktora {

namespace {

constexpr int kGap = 10; // between two cards
constexpr int kPadLeft = 16;
constexpr int kPadTop = 12;
constexpr int kPadRight = 10;
constexpr int kPadBottom = 12;
constexpr int kLineGap = 4; // between the name and the details
constexpr int kIconSize = 18;
// 18 + 8 + 4 gives a 30-pixel square for each button.
constexpr int kButton = kIconSize + 2 * 4 + 2 * 2; // icon, padding, focus ring
constexpr int kButtonGap = 6;
constexpr qreal kCardRadius = 12;
constexpr qreal kButtonRadius = 6;

QFont titleFont(const QFont& base) {
    QFont f(base);
    f.setPointSizeF(13);
    f.setBold(true);
    return f;
}

} // namespace

SessionCardDelegate::SessionCardDelegate(SessionListView* view) : QStyledItemDelegate(view), m_view(view) {
    // Drops every cached icon on a theme change, so pixmaps tinted with the old colours are not
    // kept and the next paint renders them again.
    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, [this] { m_icons.clear(); });
}

// The bin sits flush with the inner right edge, the pencil 36 pixels to its left, and the texts
// take what remains. For a 400-wide item at x 0 the inner area runs from 16 to 389, the bin covers
// 360..389, the pencil 324..353, and the texts get 324 - 6 - 16 = 302 pixels.
SessionCardDelegate::Geometry SessionCardDelegate::geometry(const QRect& itemRect, const QFont& font) const {
    const int titleHeight = QFontMetrics(titleFont(font)).height();
    const int detailsHeight = QFontMetrics(font).height();
    Geometry g;
    g.card = itemRect.adjusted(0, 0, 0, -kGap);
    const QRect inner = g.card.adjusted(kPadLeft, kPadTop, -kPadRight, -kPadBottom);
    g.remove = QRect(inner.right() - kButton + 1, inner.top(), kButton, kButton);
    g.rename = g.remove.translated(-(kButton + kButtonGap), 0);
    // Clamped so a very narrow item gives empty text rects rather than negative widths.
    const int textWidth = std::max(0, g.rename.left() - kButtonGap - inner.left());
    g.title = QRect(inner.left(), inner.top(), textWidth, titleHeight);
    g.details = QRect(inner.left(), g.title.bottom() + 1 + kLineGap, textWidth, detailsHeight);
    return g;
}

// Takes the taller of the two text lines and the 30-pixel buttons. With a 20-pixel title and a
// 16-pixel body line the texts need 40, so each row is 12 + 40 + 12 + 10 = 74 pixels.
int SessionCardDelegate::rowHeight(const QFont& font) const {
    const int texts = QFontMetrics(titleFont(font)).height() + kLineGap + QFontMetrics(font).height();
    return kPadTop + std::max(texts, kButton) + kPadBottom + kGap;
}

// Anything outside both buttons counts as the card, including the gap below it.
CardPart SessionCardDelegate::partAt(const QRect& itemRect, const QFont& font, const QPoint& pos) const {
    const Geometry g = geometry(itemRect, font);
    if (g.rename.contains(pos))
        return CardPart::Rename;
    if (g.remove.contains(pos))
        return CardPart::Delete;
    return CardPart::Card;
}

QSize SessionCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // Width follows the item rect with a minimum of 1; the index is unused, so the height comes
    // from the font alone.
    return {std::max(1, option.rect.width()), rowHeight(option.font)};
}

// Each combination of icon, colour and device pixel ratio is rendered once and then served from
// m_icons, so a hover that switches the tint costs one render only the first time.
const QPixmap& SessionCardDelegate::icon(const QString& name, const QColor& color, qreal dpr) const {
    const QString key = QStringLiteral("%1|%2|%3").arg(name, color.name(QColor::HexArgb)).arg(dpr);
    auto it = m_icons.find(key);
    if (it == m_icons.end())
        it = m_icons.insert(key, icons::pixmap(name, color, kIconSize, dpr));
    return *it;
}

void SessionCardDelegate::paintButton(QPainter* p, const QRect& r, const QString& name, const QColor& active,
                                      bool hovered, bool focused) const {
    const ThemeColors& c = theme::colors();
    // Inset by one pixel so the 2-pixel focus ring stays inside the button rect.
    const QRectF box = QRectF(r).adjusted(1, 1, -1, -1);
    if (hovered) {
        p->setPen(Qt::NoPen);
        p->setBrush(c.surfaceAlt);
        p->drawRoundedRect(box, kButtonRadius, kButtonRadius);
    }
    if (focused) {
        p->setPen(QPen(c.accent, 2));
        p->setBrush(Qt::NoBrush);
        p->drawRoundedRect(box, kButtonRadius, kButtonRadius);
    }
    // Muted unless hovered or focused; the chosen tint is part of the cache key.
    const QPixmap& pm =
        icon(name, hovered || focused ? active : c.textMuted, p->device()->devicePixelRatioF());
    // Centres the 18-pixel icon: in a 30-pixel button it starts 6 pixels in.
    const QPoint at(r.left() + (r.width() - kIconSize) / 2, r.top() + (r.height() - kIconSize) / 2);
    p->drawPixmap(QRect(at, QSize(kIconSize, kIconSize)), pm);
}

void SessionCardDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const ThemeColors& c = theme::colors();
    const Geometry g = geometry(option.rect, option.font);
    const int row = index.row();
    const bool current = m_view->currentIndex() == index;
    // While the current row is being renamed it shows no keyboard focus, and its title is left to
    // the editor drawn over it.
    const bool editing = current && m_view->isEditing();
    const bool keyboard = current && m_view->hasFocus() && !editing;
    const bool hovered = m_view->hoveredRow() == row;
    const CardPart hoveredPart = hovered ? m_view->hoveredPart() : CardPart::Card;

    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // The accent ring is 2 pixels wide only when the keyboard focus is on the card itself; hover
    // alone gives the accent colour at 1 pixel.
    const bool ring = keyboard && m_view->focusedPart() == CardPart::Card;
    const qreal width = ring ? 2 : 1;
    p->setPen(QPen(ring || hovered ? c.accent : c.border, width));
    p->setBrush(c.surface);
    // Moves the stroke in by half its width so it is not clipped at the card edge.
    const qreal inset = width / 2;
    p->drawRoundedRect(QRectF(g.card).adjusted(inset, inset, -inset, -inset), kCardRadius, kCardRadius);

    // Skipped while editing so the old name does not show around the editor.
    if (!editing) {
        const QFont title = titleFont(option.font);
        p->setFont(title);
        p->setPen(c.text);
        const QString name = index.data(Qt::DisplayRole).toString();
        p->drawText(g.title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    QFontMetrics(title).elidedText(name, Qt::ElideRight, g.title.width()));
    }
    p->setFont(option.font);
    p->setPen(c.textMuted);
    // The details line is drawn even while renaming, since the editor covers only the title rect.
    p->drawText(
        g.details, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        QFontMetrics(option.font).elidedText(m_view->detailsText(index), Qt::ElideRight, g.details.width()));

    paintButton(p, g.rename, QStringLiteral("pencil"), c.text, hoveredPart == CardPart::Rename,
                keyboard && m_view->focusedPart() == CardPart::Rename);
    paintButton(p, g.remove, QStringLiteral("trash"), c.error, hoveredPart == CardPart::Delete,
                keyboard && m_view->focusedPart() == CardPart::Delete);
    p->restore();
}

QWidget* SessionCardDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                           const QModelIndex&) const {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("sessionRenameEdit"));
    edit->setAccessibleName(m_view->text("card.renameInputAriaLabel"));
    edit->setMaxLength(200); // cleaned to the name limit when stored; markup may be longer
    return edit;
}

void SessionCardDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* edit = static_cast<QLineEdit*>(editor);
    edit->setText(index.data(Qt::EditRole).toString());
    // Selects the whole name so typing replaces it.
    edit->selectAll();
}

void SessionCardDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                       const QModelIndex& index) const {
    model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
}

void SessionCardDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                               const QModelIndex&) const {
    const QRect title = geometry(option.rect, option.font).title;
    // The editor is at least as tall as its own size hint and is centred on the title line, so it
    // may extend above and below the title rect.
    const int height = std::max(editor->sizeHint().height(), title.height());
    editor->setGeometry(title.left(), title.center().y() - height / 2, title.width(), height);
}

bool SessionCardDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true after closing with NoHint keeps the base filter from handling the key as
        // well.
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            Q_EMIT commitData(editor);
            Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace taktora

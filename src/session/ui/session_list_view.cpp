/*
 * Shows sessions as cards painted by SessionCardDelegate, each with three parts: the card itself,
 * a rename button and a delete button. The view never scrolls itself: fitToRows makes it exactly
 * as tall as its rows, and scrollTo and rowsPerPage work through the nearest enclosing
 * QScrollArea. Tab and Shift+Tab step through the parts of the current card before leaving the
 * view, Enter and Space activate the focused part, F2 renames and Delete deletes. A mouse click
 * activates a part only when press and release fall on the same row and part. Activation emits
 * openRequested or deleteRequested or starts the editor, and part changes are announced to
 * assistive technology.
 */
#include "session/ui/session_list_view.h"

#include "app/services.h"
#include "app/theme.h"
#include "session/session_list_model.h"
#include "session/ui/session_list_accessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>

namespace taktora {

namespace {
const QString kNs = QStringLiteral("session");
} // namespace

SessionListView::SessionListView(ShellServices& services, SessionListModel* model, QWidget* parent)
    : QListView(parent), m_services(services), m_model(model), m_delegate(new SessionCardDelegate(this)) {
    setObjectName(QStringLiteral("sessionList"));
    // The header declares this install idempotent, so every view can call it.
    installSessionListAccessibility();
    setModel(m_model);
    setItemDelegate(m_delegate);
    // Every row has the delegate's rowHeight, which fitToRows multiplies by the row count.
    setUniformItemSizes(true);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers); // F2 and the pencil open the editor; a click opens the session
    setFrameShape(NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With scroll bars off and a fixed height, the view shows every row and leaves scrolling to
    // the page.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    // Tracking makes mouseMoveEvent arrive without a pressed button, which drives the hover state.
    viewport()->setMouseTracking(true);
    viewport()->setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);

    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_model, signal, this, [this] { fitToRows(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // After a reset the old hovered row number may no longer exist.
        m_hoveredRow = -1;
        fitToRows();
    });
    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, [this] { viewport()->update(); });
    connect(&m_services.events(), &ShellEvents::domainChanged, this, [this] { viewport()->update(); });
    fitToRows();
}

QString SessionListView::text(const char* key, const QVariantMap& values) const {
    // Every key is looked up in the "session" namespace.
    return m_services.tr(QString::fromLatin1(key), values, kNs);
}

QString SessionListView::detailsText(const QModelIndex& index) const {
    // The date always comes first; an empty employee or coach is skipped, so date, employee E and
    // coach C give "date · E · " followed by the coachPrefix text for C.
    QStringList parts{index.data(SessionListModel::DateRole).toString()};
    const QString employee = index.data(SessionListModel::EmployeeRole).toString();
    if (!employee.isEmpty())
        parts << employee;
    const QString coach = index.data(SessionListModel::CoachRole).toString();
    if (!coach.isEmpty())
        parts << text("card.coachPrefix", {{QStringLiteral("name"), coach}});
    return parts.join(QStringLiteral(" · "));
}

QString SessionListView::partName(const QModelIndex& index, CardPart part) const {
    // The card part is named by its process; the two buttons get the "Rename" and "Delete" labels
    // built from that name.
    const QString name = index.data(SessionListModel::ProcessRole).toString();
    switch (part) {
    case CardPart::Rename:
        return text("card.renameAriaLabel", {{QStringLiteral("name"), name}});
    case CardPart::Delete:
        return text("card.deleteAriaLabel", {{QStringLiteral("name"), name}});
    case CardPart::Card:
        break;
    }
    return name;
}

QRect SessionListView::partRect(int row, CardPart part) const {
    const QRect item = visualRect(m_model->index(row));
    // Geometry is computed from the item rect and the font on every call; nothing is cached.
    const SessionCardDelegate::Geometry g = m_delegate->geometry(item, font());
    switch (part) {
    case CardPart::Rename:
        return g.rename;
    case CardPart::Delete:
        return g.remove;
    case CardPart::Card:
        break;
    }
    return g.card;
}

void SessionListView::setFocusedPart(CardPart part) {
    // Selecting the same part again neither repaints nor announces.
    if (part == m_focusedPart)
        return;
    m_focusedPart = part;
    // Only the current row's rect is repainted, since only that card shows the focused part.
    viewport()->update(visualRect(currentIndex()));
    announceFocus();
}

void SessionListView::announceFocus() {
    // Announces only when an accessibility client is active, the view has focus and a current row
    // exists.
    if (!QAccessible::isActive() || !hasFocus() || !currentIndex().isValid())
        return;
    sessionListAnnounceFocus(this, currentIndex().row(), m_focusedPart);
}

void SessionListView::activate(const QModelIndex& index, CardPart part) {
    if (!index.isValid())
        return;
    const Id id = index.data(SessionListModel::IdRole).toLongLong();
    switch (part) {
    case CardPart::Card:
        Q_EMIT openRequested(id);
        break;
    case CardPart::Rename:
        // The row becomes current first so the editor opens on it; edit() works even though edit
        // triggers are off.
        setCurrentIndex(index);
        edit(index);
        break;
    case CardPart::Delete:
        // The view does not delete anything; the page asks for confirmation first.
        Q_EMIT deleteRequested(id);
        break;
    }
}

void SessionListView::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    // Keys are handled only outside editing, with a current row, and without modifiers other than
    // the keypad one, so keypad Enter counts but Ctrl+Delete goes to QListView.
    if (state() != EditingState && current.isValid() &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            activate(current, m_focusedPart);
            return;
        case Qt::Key_F2:
            activate(current, CardPart::Rename);
            return;
        case Qt::Key_Delete:
            activate(current, CardPart::Delete);
            return;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: {
            // The view is as tall as its cards: a page is what the scrolling page shows.
            const int step = event->key() == Qt::Key_PageDown ? rowsPerPage() : -rowsPerPage();
            // With 4 rows per page, PageUp on row 2 gives -2, clamped to row 0; PageDown is
            // clamped to the last row.
            setCurrentIndex(m_model->index(std::clamp(current.row() + step, 0, m_model->rowCount() - 1)));
            return;
        }
        default:
            break;
        }
    }
    QListView::keyPressEvent(event);
}

int SessionListView::rowsPerPage() const {
    // Measures the first ancestor scroll area; with no scroll area a page is one row.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(w))
            return std::max(1, area->viewport()->height() / std::max(1, m_delegate->rowHeight(font())) - 1);
    }
    return 1;
}

bool SessionListView::focusNextPrevChild(bool next) {
    // Tab moves Card to Rename to Delete and then leaves the view; Shift+Tab walks back to Card
    // before leaving.
    if (hasFocus() && currentIndex().isValid() && state() != EditingState) {
        if (next && m_focusedPart != CardPart::Delete) {
            setFocusedPart(m_focusedPart == CardPart::Card ? CardPart::Rename : CardPart::Delete);
            return true;
        }
        if (!next && m_focusedPart != CardPart::Card) {
            setFocusedPart(m_focusedPart == CardPart::Delete ? CardPart::Rename : CardPart::Card);
            return true;
        }
    }
    return QListView::focusNextPrevChild(next);
}

void SessionListView::focusInEvent(QFocusEvent* event) {
    // Entering focus with no current row picks the first row, so key handling has a card to act
    // on.
    if (!currentIndex().isValid() && m_model->rowCount() > 0)
        selectionModel()->setCurrentIndex(m_model->index(0), QItemSelectionModel::ClearAndSelect);
    // Coming back with Shift+Tab lands on the last part, as if the parts were widgets;
    // returning from a dialog or the rename field keeps the part.
    if (event->reason() == Qt::BacktabFocusReason)
        m_focusedPart = CardPart::Delete;
    else if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::MouseFocusReason)
        m_focusedPart = CardPart::Card;
    // Tab and mouse focus start at the card part, while other focus reasons keep the part it had.
    QListView::focusInEvent(event);
    announceFocus();
}

void SessionListView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // A press outside every row records -1, which no release can match.
    m_pressedRow = index.isValid() ? index.row() : -1;
    m_pressedPart = index.isValid()
                        ? m_delegate->partAt(visualRect(index), font(), event->position().toPoint())
                        : CardPart::Card;
    // The base handler still runs, so selection and current index follow the press.
    QListView::mousePressEvent(event);
}

void SessionListView::mouseReleaseEvent(QMouseEvent* event) {
    QListView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    // The pressed row is cleared on every release, whatever happens next.
    const int pressedRow = std::exchange(m_pressedRow, -1);
    if (event->button() != Qt::LeftButton || !index.isValid() || index.row() != pressedRow)
        return;
    const CardPart part = m_delegate->partAt(visualRect(index), font(), event->position().toPoint());
    // A drag from one button to another, or onto the card, activates nothing.
    if (part == m_pressedPart)
        activate(index, part);
}

void SessionListView::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click is two clicks here, not an edit trigger.
    mousePressEvent(event);
}

// The base handler runs first; then the hover row and part follow the pointer, and space below the
// last card clears the hover.
void SessionListView::mouseMoveEvent(QMouseEvent* event) {
    QListView::mouseMoveEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) {
        setHovered(-1, CardPart::Card);
        return;
    }
    setHovered(index.row(), m_delegate->partAt(visualRect(index), font(), event->position().toPoint()));
}

void SessionListView::setHovered(int row, CardPart part) {
    // An unchanged row and part cause no repaint.
    if (row == m_hoveredRow && part == m_hoveredPart)
        return;
    // Both the old and the new row are repainted so the hover highlight moves cleanly.
    if (m_hoveredRow >= 0)
        viewport()->update(visualRect(m_model->index(m_hoveredRow)));
    m_hoveredRow = row;
    m_hoveredPart = part;
    // The pointing hand appears only over a card body; over its buttons and off the cards the
    // arrow shows.
    viewport()->setCursor(row >= 0 && part == CardPart::Card ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (row >= 0)
        viewport()->update(visualRect(m_model->index(row)));
}

bool SessionListView::viewportEvent(QEvent* event) {
    // Leaving the viewport clears the hover so no card stays highlighted.
    if (event->type() == QEvent::Leave || event->type() == QEvent::HoverLeave)
        setHovered(-1, CardPart::Card);
    return QListView::viewportEvent(event);
}

void SessionListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // Moving to another row always starts at its card part.
    m_focusedPart = CardPart::Card;
    QListView::currentChanged(current, previous);
}

void SessionListView::changeEvent(QEvent* event) {
    QListView::changeEvent(event);
    // A new font or style changes rowHeight, so the fixed height is recomputed.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitToRows();
}

void SessionListView::fitToRows() {
    const int rows = m_model->rowCount();
    // Qt's widget height limit holds some 200,000 cards.
    setFixedHeight(int(std::min<qint64>(qint64(rows) * m_delegate->rowHeight(font()), QWIDGETSIZE_MAX)));
    // With no rows the view hides and the page's empty panel takes its place.
    setVisible(rows > 0);
}

void SessionListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // The page scrolls, not the view: bring the card into the page's sight.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        // Uses the first ancestor scroll area that has a content widget; with none, QListView's
        // own scrolling is the fallback.
        auto* area = qobject_cast<QScrollArea*>(w);
        if (!area || !area->widget())
            continue;
        const QRect card = partRect(index.row(), CardPart::Card);
        const QPoint centre = viewport()->mapTo(area->widget(), card.center());
        // The margin of half the card height plus 8 px around its centre brings the whole card
        // into view with a little room.
        area->ensureVisible(centre.x(), centre.y(), 0, card.height() / 2 + 8);
        return;
    }
    QListView::scrollTo(index, hint);
}

} // namespace taktora

/*
 * Gives screen readers a tree for SessionListView, whose cards are painted rather than made of
 * widgets. The list exposes one list item per model row, and each item exposes its pencil and bin
 * as two buttons. Items and buttons have no QObject behind them. They are registered with
 * QAccessible and held by id, read names, rects and focus live from the view, and forward Press to
 * the view's activate(). The list caches items by row and deletes them whenever rows are inserted,
 * removed, reset or re-laid out, and each item deletes its own buttons.
 * installSessionListAccessibility registers the factory once, and sessionListAnnounceFocus reports
 * focus moves.
 */
#include "session/ui/session_list_accessible.h"

#include "session/ui/session_list_view.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace taktora {

namespace {

// Child index 0 is the pencil and 1 is the bin, the same order that focusChild and
// sessionListAnnounceFocus use.
constexpr CardPart kButtons[] = {CardPart::Rename, CardPart::Delete};

QRect toScreen(const SessionListView* view, const QRect& r) {
    // partRect is in viewport coordinates, while accessibility rects are global.
    return QRect(view->viewport()->mapToGlobal(r.topLeft()), r.size());
}

QWindow* windowOf(const SessionListView* view) {
    const QWidget* w = view ? view->window() : nullptr;
    return w ? w->windowHandle() : nullptr;
}

// Press is the one action of a card and of its buttons.
class Pressable : public QAccessibleActionInterface {
public:
    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

class ButtonAccessible : public QAccessibleInterface, public Pressable {
public:
    ButtonAccessible(SessionListView* view, int row, CardPart part)
        : m_view(view), m_row(row), m_part(part) {}

    // QPointer turns null once the view is destroyed, so the queries that check isValid return
    // empty values for a stale button.
    bool isValid() const override { return m_view && m_row < m_view->model()->rowCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return windowOf(m_view); }
    QAccessibleInterface* parent() const override {
        // The parent is found through the list's child(), which creates the card interface if it
        // is not cached.
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(m_view.data());
        return list ? list->child(m_row) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid())
            return {};
        return m_view->partName(m_view->model()->index(m_row, 0), m_part);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        return isValid() ? toScreen(m_view, m_view->partRect(m_row, m_part)) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.focusable = true;
        // A button is focused only when the view has focus, its row is current and the view's
        // focused part is this button.
        s.focused = isValid() && m_view->hasFocus() && m_view->currentIndex().row() == m_row &&
                    m_view->focusedPart() == m_part;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    void doAction(const QString& name) override {
        if (name == pressAction() && isValid())
            m_view->activate(m_view->model()->index(m_row, 0), m_part);
    }

private:
    QPointer<SessionListView> m_view;
    int m_row;
    CardPart m_part;
};

class CardAccessible : public QAccessibleInterface, public Pressable {
public:
    CardAccessible(SessionListView* view, int row) : m_view(view), m_row(row) {}
    // Button interfaces belong to the card and are unregistered with it.
    ~CardAccessible() override {
        for (QAccessible::Id id : m_buttons)
            QAccessible::deleteAccessibleInterface(id);
    }

    bool isValid() const override { return m_view && m_row < m_view->model()->rowCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return windowOf(m_view); }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_view.data());
    }
    int childCount() const override { return 2; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index > 1)
            return nullptr;
        // Buttons are registered on first request and reused; m_buttons is mutable because child()
        // is const.
        if (!m_buttons[index]) {
            auto* button = new ButtonAccessible(m_view, m_row, kButtons[index]);
            m_buttons[index] = QAccessible::registerAccessibleInterface(button);
        }
        return QAccessible::accessibleInterface(m_buttons[index]);
    }
    int indexOfChild(const QAccessibleInterface* c) const override {
        for (int i = 0; i < 2; ++i) {
            if (m_buttons[i] && QAccessible::accessibleInterface(m_buttons[i]) == c)
                return i;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < 2; ++i) {
            // child() creates both buttons if needed before their rects are tested.
            if (child(i)->rect().contains(x, y))
                return child(i);
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        if (!isValid() || !m_view->hasFocus() || m_view->currentIndex().row() != m_row)
            return nullptr;
        const CardPart part = m_view->focusedPart();
        // With the focus on the card itself there is no focused child, so the card is the focus.
        return part == CardPart::Card ? nullptr : child(part == CardPart::Rename ? 0 : 1);
    }
    QString text(QAccessible::Text t) const override {
        if (!isValid())
            return {};
        const QModelIndex index = m_view->model()->index(m_row, 0);
        // The name comes from the model's accessible-text role, and the description from the same
        // details text the delegate paints.
        if (t == QAccessible::Name)
            return index.data(Qt::AccessibleTextRole).toString();
        if (t == QAccessible::Description)
            return m_view->detailsText(index);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        return isValid() ? toScreen(m_view, m_view->partRect(m_row, CardPart::Card)) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.focusable = true;
        s.selectable = true;
        if (!isValid())
            return s;
        const bool current = m_view->currentIndex().row() == m_row;
        // The current row counts as selected. Focus needs the view's focus and the card part, so a
        // card and one of its buttons are never focused together.
        s.selected = current;
        s.focused = current && m_view->hasFocus() && m_view->focusedPart() == CardPart::Card;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    void doAction(const QString& name) override {
        if (name == pressAction() && isValid())
            m_view->activate(m_view->model()->index(m_row, 0), CardPart::Card);
    }

private:
    QPointer<SessionListView> m_view;
    int m_row;
    mutable QAccessible::Id m_buttons[2] = {0, 0};
};

// The list itself; its children are the cards, made when first asked for and
// dropped whenever the rows change.
class ListAccessible : public QAccessibleWidget {
public:
    explicit ListAccessible(SessionListView* view) : QAccessibleWidget(view, QAccessible::List) {
        QAbstractItemModel* model = view->model();
        const auto drop = [this] { dropCards(); };
        // The view is the connection context, so the connections end with the view. A cached card
        // keeps its row number, so any change that can move rows drops all cards, and the next
        // child() call builds fresh ones.
        QObject::connect(model, &QAbstractItemModel::modelReset, view, drop);
        QObject::connect(model, &QAbstractItemModel::rowsInserted, view, drop);
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, view, drop);
        QObject::connect(model, &QAbstractItemModel::layoutChanged, view, drop);
    }
    ~ListAccessible() override { dropCards(); }

    SessionListView* view() const { return static_cast<SessionListView*>(widget()); }

    int childCount() const override { return view()->model()->rowCount(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        auto it = m_cards.find(index);
        // Cards are built on first request, so a long list registers interfaces only for the rows
        // a tool asks about.
        if (it == m_cards.end())
            it = m_cards.insert(index,
                                QAccessible::registerAccessibleInterface(new CardAccessible(view(), index)));
        return QAccessible::accessibleInterface(*it);
    }
    int indexOfChild(const QAccessibleInterface* c) const override {
        // Only cards already built can match; any other interface gives -1.
        for (auto it = m_cards.cbegin(); it != m_cards.cend(); ++it) {
            if (QAccessible::accessibleInterface(it.value()) == c)
                return it.key();
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // Global coordinates are mapped back to viewport coordinates for indexAt.
        const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? child(index.row()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const QModelIndex current = view()->currentIndex();
        if (!view()->hasFocus() || !current.isValid())
            return nullptr;
        QAccessibleInterface* card = child(current.row());
        // A focused button is reported in place of its card.
        QAccessibleInterface* button = card ? card->focusChild() : nullptr;
        return button ? button : card;
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.focused = false; // a card or button carries the focus
        return s;
    }

private:
    void dropCards() {
        for (QAccessible::Id id : std::as_const(m_cards))
            QAccessible::deleteAccessibleInterface(id);
        m_cards.clear();
    }

    mutable QHash<int, QAccessible::Id> m_cards;
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    // Only this view's class, given a widget, gets the list interface; every other class gets
    // nullptr.
    if (className == QLatin1String("taktora::SessionListView") && object && object->isWidgetType())
        return new ListAccessible(static_cast<SessionListView*>(object));
    return nullptr;
}

} // namespace

void installSessionListAccessibility() {
    // The static initialiser runs once, so repeated calls never install the factory twice.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

void sessionListAnnounceFocus(SessionListView* view, int row, CardPart part) {
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
    // Asking for the card and button may create and register their interfaces, so the event has a
    // target whenever the row exists.
    QAccessibleInterface* card = list ? list->child(row) : nullptr;
    if (!card)
        return;
    QAccessibleInterface* target =
        part == CardPart::Card ? card : card->child(part == CardPart::Rename ? 0 : 1);
    // Sends a Focus event for the chosen card or button so a screen reader announces it.
    QAccessibleEvent event(target, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

} // namespace taktora

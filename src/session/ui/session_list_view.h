#pragma once
#include "session/ui/session_card_delegate.h"
#include "store/records.h"

#include <QListView>

namespace taktora {

class SessionCardDelegate;
class SessionListModel;
class ShellServices;

// The session cards of the home screen. The view is as tall as its cards and
// scrolls with the page around it; only the cards in sight are painted.
//
// Keyboard: arrows move between cards, Enter or Space opens the current one,
// F2 renames it, Delete asks to delete it. Tab steps from the card to its
// pencil and bin before it leaves the list; Enter or Space on them does what
// they show.
class SessionListView : public QListView {
    Q_OBJECT
public:
    SessionListView(ShellServices& services, SessionListModel* model, QWidget* parent = nullptr);

    SessionListModel* sessions() const { return m_model; }
    SessionCardDelegate* cardDelegate() const { return m_delegate; }

    // Whether a name is being edited in place.
    bool isEditing() const { return state() == EditingState; }
    // The part of the current card that holds the keyboard focus.
    CardPart focusedPart() const { return m_focusedPart; }
    void setFocusedPart(CardPart part);
    // The part under the pointer and its row; row -1 when none.
    int hoveredRow() const { return m_hoveredRow; }
    CardPart hoveredPart() const { return m_hoveredPart; }

    // Texts of a card in the work domain's wording.
    QString detailsText(const QModelIndex& index) const;
    QString partName(const QModelIndex& index, CardPart part) const;
    QString text(const char* key, const QVariantMap& values = {}) const;

    // Where a part of the card in `row` lies, in viewport coordinates.
    QRect partRect(int row, CardPart part) const;
    // Does what the part shows: opens the session, renames it in place, or asks to delete it.
    void activate(const QModelIndex& index, CardPart part);

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

Q_SIGNALS:
    void openRequested(taktora::Id id);
    void deleteRequested(taktora::Id id);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void changeEvent(QEvent* event) override;

private:
    void fitToRows();
    void setHovered(int row, CardPart part);
    void announceFocus();
    int rowsPerPage() const;

    ShellServices& m_services;
    SessionListModel* m_model;
    SessionCardDelegate* m_delegate;
    CardPart m_focusedPart = CardPart::Card;
    int m_hoveredRow = -1;
    CardPart m_hoveredPart = CardPart::Card;
    int m_pressedRow = -1;
    CardPart m_pressedPart = CardPart::Card;
};

} // namespace taktora

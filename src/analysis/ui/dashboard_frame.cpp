/*
 * Wraps one dashboard widget body in a frame with an edit head, a move handle and a remove button,
 * that is shown only in edit mode. Pointer drags on the frame or handle go through m_drag and come
 * out as dragStarted, dragMoved and dragEnded. Ctrl or Alt arrows on the handle come out as
 * moveRequested, and the remove button as removeRequested; every signal carries the widget id, and
 * the card decides what each one does. setBody swaps bodies on each rebuild and carries the focus
 * over to the matching control. The card sets the editing, dragged and drop-target states.
 */
#include "analysis/ui/dashboard_frame.h"

#include "analysis/ui/dashboard_builtin_widgets.h"
#include "app/icons.h"
#include "app/services.h"
#include "app/theme.h"
#include "recording/ui/session_style.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace taktora::analysis {
namespace {

// A pointer drag starts only after this distance, so a click never moves a widget.
constexpr double kDragStart = 5;

} // namespace

DashboardFrame::DashboardFrame(ShellServices& services, const QString& id, QWidget* parent)
    : QFrame(parent), m_services(services), m_id(id),
      m_drag(kDragStart, {[this] { return m_editing; }, [this] { Q_EMIT dragStarted(m_id); },
                          [this](const QPoint& at) { Q_EMIT dragMoved(at); },
                          [this](const QPoint& at) { Q_EMIT dragEnded(at); }}) {
    setObjectName(QStringLiteral("dashboardFrame"));
    setProperty("widgetId", id);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(14, 12, 14, 14);
    m_layout->setSpacing(6);

    m_editHead = new QWidget(this);
    auto* head = new QHBoxLayout(m_editHead);
    head->setContentsMargins(0, 0, 0, 0);
    head->setSpacing(4);
    head->addStretch(1);
    m_handle = new QToolButton(m_editHead);
    m_handle->setObjectName(QStringLiteral("dashboardMoveHandle"));
    // The handle is reached by Tab but not focused by a click.
    m_handle->setFocusPolicy(Qt::TabFocus);
    m_handle->setCursor(Qt::OpenHandCursor);
    // The filter turns the handle's keys and mouse events into moves and drags.
    m_handle->installEventFilter(this);
    m_remove = new QToolButton(m_editHead);
    m_remove->setObjectName(QStringLiteral("dashboardRemove"));
    cardButton(m_remove);
    connect(m_remove, &QToolButton::clicked, this, [this] { Q_EMIT removeRequested(m_id); });
    head->addWidget(m_handle);
    head->addWidget(m_remove);
    m_layout->addWidget(m_editHead);
    m_editHead->hide();
    // Sets the icons and accessible texts right away; the card calls retranslate again when the
    // language or theme changes.
    retranslate();
}

void DashboardFrame::setBody(QWidget* body) {
    // A control focused in the old body passes the focus to its twin in the new one.
    QString focusedName;
    QVariant focusedKey;
    // The twin is the child with the same object name and the same "kpi" property. That property
    // separates chips of one name, and a control without it matches another without it.
    if (QWidget* focused = QApplication::focusWidget(); focused && m_body && m_body->isAncestorOf(focused)) {
        focusedName = focused->objectName();
        focusedKey = focused->property("kpi");
    }
    if (m_body) {
        // The old body may be the sender of the click that led here.
        m_body->hide();
        m_body->setParent(nullptr);
        m_body->deleteLater();
    }
    m_body = body;
    body->setParent(this);
    m_layout->addWidget(body);
    body->show();
    // If no control in the old body had the focus, nothing more is done.
    if (focusedName.isEmpty())
        return;
    for (QWidget* twin : body->findChildren<QWidget*>(focusedName)) {
        if (twin->property("kpi") == focusedKey) {
            twin->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
}

void DashboardFrame::setEditing(bool editing) {
    if (editing == m_editing)
        return;
    m_editing = editing;
    m_editHead->setVisible(editing);
    setCursor(editing ? Qt::OpenHandCursor : Qt::ArrowCursor);
    // Leaving edit mode cancels a drag in progress, so no drag signal follows.
    if (!editing)
        m_drag.cancel();
}

void DashboardFrame::setDropTarget(bool on) {
    setStyleFlag(this, "dropTarget", on);
}

void DashboardFrame::setDragged(bool on) {
    if (on) {
        // Half opacity marks the frame being dragged. setGraphicsEffect deletes the effect it
        // replaces, and nullptr removes it.
        auto* effect = new QGraphicsOpacityEffect(this);
        effect->setOpacity(0.5);
        setGraphicsEffect(effect);
    } else {
        setGraphicsEffect(nullptr);
    }
}

void DashboardFrame::retranslate() {
    const Texts tr(m_services, QStringLiteral("session"));
    const ThemeColors& c = theme::colors();
    // Icons are recoloured from the current theme on every call.
    m_handle->setIcon(icons::icon(QStringLiteral("grip"), c.textMuted, {}, 18));
    m_handle->setAccessibleName(tr("dashboard.moveWidgetAria"));
    m_handle->setAccessibleDescription(tr("dashboard.moveWidgetHint"));
    m_handle->setToolTip(m_handle->accessibleDescription());
    m_remove->setIcon(icons::icon(QStringLiteral("close"), c.textMuted, {}, 16));
    m_remove->setAccessibleName(tr("dashboard.removeWidgetAria"));
    m_remove->setToolTip(m_remove->accessibleName());
}

bool DashboardFrame::eventFilter(QObject* watched, QEvent* event) {
    // Only the handle is filtered; other watched objects go to the base class.
    if (watched != m_handle)
        return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Plain arrows may come from a presenter remote: only a held Ctrl or Alt moves.
        const bool held = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        if (held && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            Q_EMIT moveRequested(m_id, key->key() == Qt::Key_Up ? -1 : 1);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        // The handle's mouse events go to the drag helper, and its result decides whether the
        // handle still receives them.
        return m_drag.mouseEvent(event);
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

void DashboardFrame::mousePressEvent(QMouseEvent* event) {
    // A press taken by the drag helper is accepted, so it does not pass on to the card.
    if (m_drag.mouseEvent(event))
        event->accept();
    else
        QFrame::mousePressEvent(event);
}

void DashboardFrame::mouseMoveEvent(QMouseEvent* event) {
    // Move and release events always reach QFrame as well, whatever the drag helper did with them.
    m_drag.mouseEvent(event);
    QFrame::mouseMoveEvent(event);
}

void DashboardFrame::mouseReleaseEvent(QMouseEvent* event) {
    m_drag.mouseEvent(event);
    QFrame::mouseReleaseEvent(event);
}

} // namespace taktora::analysis

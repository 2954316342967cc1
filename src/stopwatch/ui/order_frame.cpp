/*
 * Wraps one content widget under a header with a grip and a label, shown only in editing mode.
 * Dragging the grip with the left button starts a move drag that carries the frame's id under a
 * private MIME type. A frame that receives the drop emits dropped(dragged, its own id), and Alt+Up
 * or Alt+Down on the grip emits moveRequested. The frame moves nothing itself; whoever receives
 * its signals does the reordering.
 */
#include "stopwatch/ui/order_frame.h"

#include "recording/ui/session_style.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace taktora {
namespace {
// Only drags that carry this format are accepted in dragEnterEvent.
const QString kMime = QStringLiteral("application/x-taktora-stopwatch-widget");
} // namespace

OrderFrame::OrderFrame(const QString& id, QWidget* content, QWidget* parent) : QWidget(parent), m_id(id) {
    setObjectName(QStringLiteral("orderFrame"));
    setAttribute(Qt::WA_StyledBackground);
    setAcceptDrops(true);
    m_head = new QWidget(this);
    m_grip = new QToolButton(m_head);
    m_grip->setObjectName(QStringLiteral("orderGrip"));
    m_grip->setText(QStringLiteral("\u2807\u2807"));
    m_grip->setCursor(Qt::OpenHandCursor);
    // The grip's mouse and key events are handled in eventFilter below.
    m_grip->installEventFilter(this);
    m_label = textLabel(m_head, "sectionTitle", false);
    auto* head = new QHBoxLayout(m_head);
    head->setContentsMargins(0, 0, 0, 0);
    head->addWidget(m_grip);
    head->addWidget(m_label, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_head);
    layout->addWidget(content);
    m_head->hide();
}

void OrderFrame::setLabel(const QString& label) {
    m_label->setText(label);
    m_grip->setAccessibleName(label);
}

void OrderFrame::setEditing(bool editing) {
    m_head->setVisible(editing);
    setStyleFlag(this, "editing", editing);
    // In editing mode the margins leave room around the content for the frame; otherwise the
    // content fills the frame.
    layout()->setContentsMargins(editing ? QMargins(10, 8, 10, 10) : QMargins());
}

bool OrderFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grip && event->type() == QEvent::MouseMove) {
        auto* move = static_cast<QMouseEvent*>(event);
        // Any move with the left button held starts a drag, with no minimum distance. exec()
        // blocks in its own event loop until the drag ends. The drag image is this frame scaled to
        // at most 320 px wide.
        if (move->buttons() & Qt::LeftButton) {
            auto* drag = new QDrag(this);
            auto* mime = new QMimeData;
            mime->setData(kMime, m_id.toUtf8());
            drag->setMimeData(mime);
            drag->setPixmap(grab().scaledToWidth(qMin(width(), 320), Qt::SmoothTransformation));
            drag->exec(Qt::MoveAction);
            return true;
        }
    }
    if (watched == m_grip && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & Qt::AltModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            // Up sends -1 and Down sends +1. The key is consumed so the grip does not see it.
            Q_EMIT moveRequested(m_id, key->key() == Qt::Key_Up ? -1 : 1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OrderFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasFormat(kMime))
        event->acceptProposedAction();
}

void OrderFrame::dropEvent(QDropEvent* event) {
    // Only drags that carry kMime get this far, so the data is a frame id. A drop on itself gives
    // dragged equal to target.
    const QString dragged = QString::fromUtf8(event->mimeData()->data(kMime));
    event->acceptProposedAction();
    Q_EMIT dropped(dragged, m_id);
}

} // namespace taktora

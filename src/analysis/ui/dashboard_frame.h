#pragma once
#include "analysis/ui/pointer_drag.h"

#include <QFrame>
#include <QPoint>
#include <QPointer>

class QToolButton;
class QVBoxLayout;

namespace taktora {
class ShellServices;
}

namespace taktora::analysis {

// One widget of the dashboard card in its frame. In edit mode the frame shows
// a drag handle and a remove button at its top right; the handle (or the
// frame) dragged 5 pixels starts a drag, and Ctrl or Alt with Up or Down on
// the focused handle moves the widget by one place.
class DashboardFrame : public QFrame {
    Q_OBJECT
public:
    DashboardFrame(ShellServices& services, const QString& id, QWidget* parent = nullptr);

    const QString& id() const { return m_id; }
    // Replaces the body; the old one is deleted once control returns to the event loop.
    void setBody(QWidget* body);
    QWidget* body() const { return m_body; }
    void setEditing(bool editing);
    void setDropTarget(bool on);
    void setDragged(bool on);
    void retranslate();

    QToolButton* handle() const { return m_handle; }
    QToolButton* removeButton() const { return m_remove; }

    // Which content the body shows (kept by the card to rebuild only what changed).
    QString stamp;

Q_SIGNALS:
    void removeRequested(const QString& id);
    void moveRequested(const QString& id, int direction);
    void dragStarted(const QString& id);
    void dragMoved(const QPoint& globalPos);
    void dragEnded(const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ShellServices& m_services;
    QString m_id;
    QVBoxLayout* m_layout;
    QWidget* m_editHead;
    QToolButton* m_handle;
    QToolButton* m_remove;
    QPointer<QWidget> m_body;
    bool m_editing = false;
    PointerDrag m_drag;
};

} // namespace taktora::analysis

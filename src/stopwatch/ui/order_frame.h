#pragma once
#include <QWidget>

class QLabel;
class QToolButton;

namespace taktora {

// One of the stopwatch page's movable widgets. While the order is being
// edited it shows a dashed frame, a grip and its label; it can be dragged by
// the grip and takes drops of the others. Alt+Up and Alt+Down on the grip
// move it without a mouse.
class OrderFrame : public QWidget {
    Q_OBJECT
public:
    OrderFrame(const QString& id, QWidget* content, QWidget* parent = nullptr);

    QString id() const { return m_id; }
    void setLabel(const QString& label);
    void setEditing(bool editing);
    QToolButton* grip() const { return m_grip; }

Q_SIGNALS:
    // `dragged` was dropped on this frame.
    void dropped(const QString& dragged, const QString& target);
    // Keyboard move by one place (-1 up, +1 down).
    void moveRequested(const QString& id, int direction);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QString m_id;
    QWidget* m_head = nullptr;
    QToolButton* m_grip = nullptr;
    QLabel* m_label = nullptr;
};

} // namespace taktora

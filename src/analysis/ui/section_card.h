#pragma once
#include "analysis/section_layout.h"
#include "analysis/ui/pointer_drag.h"

#include <QFrame>
#include <QPoint>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace taktora {
class ShellServices;
}

namespace taktora::analysis {

class SectionContent;

// One section of the analysis page as a card. Outside edit mode its head
// collapses and expands it; in edit mode the head offers a drag handle (the
// arrow keys move the section too), the width and hiding, and the whole card
// can be dragged onto another.
class SectionCard : public QFrame {
    Q_OBJECT
public:
    SectionCard(ShellServices& services, const QString& id, QWidget* parent = nullptr);

    const QString& id() const { return m_id; }
    void setTitle(const QString& title);
    const QString& title() const { return m_title; }
    // The card takes ownership; built when the section is first expanded.
    void setContent(SectionContent* content);
    SectionContent* content() const { return m_content; }
    void setState(bool editMode, bool collapsed, SectionWidth width);
    bool isCollapsed() const { return m_collapsed; }
    void setDropTarget(bool on);
    void setDragged(bool on);
    void retranslate();

    QToolButton* headButton() const { return m_head; }
    QToolButton* gripButton() const { return m_grip; }
    QToolButton* widthButton() const { return m_width; }
    QToolButton* hideButton() const { return m_hide; }

    // Which data the content last received (kept by the page).
    int inputVersion = -1;

Q_SIGNALS:
    void collapseToggled(const QString& id);
    void widthToggled(const QString& id);
    void hideRequested(const QString& id);
    void moveRequested(const QString& id, int direction);
    void dragStarted(const QString& id);
    void dragMoved(const QPoint& globalPos);
    void dragEnded(const QPoint& globalPos, bool drop);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showHead();

    ShellServices& m_services;
    QString m_id;
    QString m_title;
    bool m_edit = false;
    bool m_collapsed = false;
    SectionWidth m_widthState = SectionWidth::Full;
    QVBoxLayout* m_layout;
    QToolButton* m_head;
    QWidget* m_editHead;
    QToolButton* m_grip;
    QLabel* m_editTitle;
    QToolButton* m_width;
    QToolButton* m_hide;
    SectionContent* m_content = nullptr;
    PointerDrag m_drag;
};

} // namespace taktora::analysis

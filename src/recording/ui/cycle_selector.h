#pragma once
#include <QWidget>
#include <vector>

class QButtonGroup;
class QHBoxLayout;
class QScrollArea;
class QToolButton;

namespace taktora {

// One tab per cycle ("Z1", "Z2", …) and, where the host wants it, a "+" that adds one.
// Exactly one tab is marked; a tab checked by any means (click, keyboard,
// assistive technology) chooses its cycle.
class CycleSelector : public QWidget {
    Q_OBJECT
public:
    explicit CycleSelector(QWidget* parent = nullptr);

    void setCount(int cycles);
    int count() const { return int(m_tabs.size()); }
    void setCurrent(int cycle);
    int current() const { return m_current; }
    void setAddVisible(bool visible);
    void setAddEnabled(bool enabled);
    // Tab reaches the tabs and "+" right after `anchor`.
    void setTabAnchor(QWidget* anchor);
    // Catalog texts: the group's label, the add button's label and tooltip.
    void setTexts(const QString& groupLabel, const QString& addLabel, const QString& addTooltip);

    QToolButton* tab(int cycle) const;
    QToolButton* addButton() const { return m_add; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void cycleChosen(int cycle);
    void addRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void markCurrent();

    QScrollArea* m_scroll = nullptr;
    QWidget* m_strip = nullptr;
    QHBoxLayout* m_stripLayout = nullptr;
    QButtonGroup* m_group = nullptr;
    std::vector<QToolButton*> m_tabs;
    QToolButton* m_add = nullptr;
    int m_current = 0;
    bool m_marking = false;
    QWidget* m_tabAnchor = nullptr;
};

} // namespace taktora

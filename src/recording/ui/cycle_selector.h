#pragma once
#include <QWidget>
#include <vector>

class QHBoxLayout;
class QScrollArea;
class QToolButton;

namespace taktora {

// One tab per cycle ("Z1", "Z2", …) and, where the host wants it, a "+" that adds one.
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
    std::vector<QToolButton*> m_tabs;
    QToolButton* m_add = nullptr;
    int m_current = 0;
};

} // namespace taktora

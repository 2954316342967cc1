#pragma once
#include "analysis/dashboard_layout.h"

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

namespace taktora {
class FlowLayout;
class ShellServices;
} // namespace taktora

namespace taktora::analysis {

// The dashboard card's toolbar at the right: the edit toggle and, while
// editing, Reset, the add menu with its two lists, and one chip per built-in
// widget that hides or shows it. Only one list is open at a time; it lies
// over `overlay` (the card) below its button, and a click outside closes it.
class DashboardToolbar : public QWidget {
    Q_OBJECT
public:
    enum class List { None, Tables, Charts };

    DashboardToolbar(ShellServices& services, QWidget* overlay, QWidget* parent = nullptr);
    ~DashboardToolbar() override;

    // Draws the state of `layout`; the open list closes when editing ends or
    // when the limit of user widgets is reached.
    void showState(const DashboardLayout& layout, bool editing);
    List openList() const { return m_open; }
    void setOpenList(List list);
    // Puts the open list below its button again (after the overlay resized).
    void placeOpenList();
    void retranslate();

Q_SIGNALS:
    void editToggled();
    void resetRequested();
    void hiddenToggled(const QString& id);
    void addRequested(const taktora::analysis::UserWidget& config);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* button(const QString& objectName);
    void fillLists();
    void showChips(const DashboardLayout& layout);

    ShellServices& m_services;
    QWidget* m_overlay;
    QPushButton* m_toggle;
    QPushButton* m_reset;
    QPushButton* m_addTable;
    QPushButton* m_addChart;
    QLabel* m_limit;
    QWidget* m_chips;
    FlowLayout* m_chipFlow;
    QFrame* m_tableList;
    QFrame* m_chartList;
    List m_open = List::None;
    bool m_editing = false;
    bool m_watching = false;
    QStringList m_chipOrder;
};

} // namespace taktora::analysis

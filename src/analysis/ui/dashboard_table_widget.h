#pragma once
#include "analysis/dashboard_tables.h"
#include "analysis/ui/dashboard_user_widget.h"

#include <QWidget>

class QLabel;
class QTableView;
class QToolButton;

namespace taktora::analysis {

class ChipButton;
class DashboardTableModel;

// A table widget of the dashboard: the template's title, an optional line
// above and below the rows, the rows in their tones, or the empty-state text.
// In edit mode a configure button shows one chip per column.
class DashboardTableWidget : public QWidget {
    Q_OBJECT
public:
    DashboardTableWidget(const UserWidget& config, const TableTemplate& table,
                         const UserWidgetContext& context, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void buildChips();
    void refresh();
    void fitHeight();
    void toggle(const QString& column);
    void setChipsOpen(bool open);

    UserWidget m_config;
    const TableTemplate& m_table;
    UserWidgetContext m_context;
    TableContent m_content;
    QLabel* m_title;
    QToolButton* m_configure = nullptr;
    QWidget* m_chips = nullptr;
    std::vector<ChipButton*> m_chipButtons;
    QLabel* m_hint;
    QTableView* m_view;
    DashboardTableModel* m_model;
    QLabel* m_footer;
    QLabel* m_empty;
};

} // namespace taktora::analysis

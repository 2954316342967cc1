#pragma once
#include "analysis/methods_library.h"
#include "analysis/ui/dashboard_user_widget.h"

#include <QWidget>
#include <vector>

class QCheckBox;
class QLabel;
class QProgressBar;

namespace taktora::analysis {

// A method checklist on the dashboard: name and category, goal, the approach
// steps to tick off, the tip and the progress. Each tick is stored at once.
class DashboardMethodWidget : public QWidget {
    Q_OBJECT
public:
    DashboardMethodWidget(const UserWidget& config, const Method& method, const UserWidgetContext& context,
                          QWidget* parent = nullptr);

private:
    void tick(int index);
    void showProgress();

    UserWidget m_config;
    UserWidgetContext m_context;
    std::vector<QCheckBox*> m_steps;
    QProgressBar* m_bar = nullptr;
    QLabel* m_progress = nullptr;
};

} // namespace taktora::analysis

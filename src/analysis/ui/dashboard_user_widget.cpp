#include "analysis/ui/dashboard_user_widget.h"

namespace taktora::analysis {

// Table, chart and method widgets are not drawn yet: the card leaves them out.
QWidget* createUserWidget(const UserWidget&, const UserWidgetContext&, QWidget*) {
    return nullptr;
}

} // namespace taktora::analysis

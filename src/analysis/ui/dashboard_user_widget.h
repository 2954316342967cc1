#pragma once
#include "analysis/dashboard_layout.h"
#include "analysis/dashboard_tables.h"

#include <functional>
#include <QString>

class QWidget;

namespace taktora {
class ShellServices;
}

namespace taktora::analysis {

// What a user widget on the dashboard card needs to draw itself and to keep
// its own changes (column and chart picks, ticked checklist steps).
struct UserWidgetContext {
    ShellServices& services;   // texts, language, work domain
    const DashboardData& data; // latest recording, figures, snapshot, reflections
    DashboardLayout& layout;   // updateWidget() stores the widget's changes
    bool example = false;      // no recording exists: checklists cannot be changed
    bool editing = false;      // the card is in edit mode: configure buttons are shown
    // After the widget stored a change through `layout`; the card redraws.
    std::function<void()> changed;
    // A change could not be stored; the card shows the message as an error toast.
    std::function<void(const QString& message)> failed;
};

// The body of user widget `config` (the card draws the frame), or nullptr
// when the widget has no content and is left out.
QWidget* createUserWidget(const UserWidget& config, const UserWidgetContext& context, QWidget* parent);

} // namespace taktora::analysis

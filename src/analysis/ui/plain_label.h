#pragma once

class QLabel;
class QWidget;

namespace taktora::analysis {

// A plain-text label with a style role, for widgets still being built: the
// role is picked up when the label is first shown, without polishing it now.
QLabel* plainLabel(QWidget* parent, const char* role, bool wrap = false);
// Changes a shown widget's style role; polishes only when the role changes.
void changeRole(QWidget* widget, const char* role);

} // namespace taktora::analysis

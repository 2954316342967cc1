#pragma once
#include <QString>

class QLabel;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace taktora {

// Widgets of the pages take their look from the application style sheet
// through object names and the dynamic property "role" ("muted", "heading",
// "value", "success", "error", "warning", "title", "cardTitle", "hint").

// Sets the "role" property and refreshes the widget's style.
void setTextRole(QWidget* widget, const char* role);
// A plain-text label (user text is never read as markup) with a text role.
QLabel* textLabel(QWidget* parent, const char* role, bool wrap = true);
// Sets a boolean style property ("invalid", "focused") and refreshes the style.
void setStyleFlag(QWidget* widget, const char* name, bool on);

// A page body: a vertical scroll area filling `page`, holding a column of at
// most `maxWidth` pixels centred in it. `layout` is the column's layout.
struct CentredColumn {
    QScrollArea* scroll;
    QWidget* content;
    QVBoxLayout* layout;
};
CentredColumn centredColumn(QWidget* page, const QString& objectName, int maxWidth);

} // namespace taktora

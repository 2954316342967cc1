#pragma once
#include <QList>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QToolButton;
class QWidget;

// Small pieces the workflow forms share.
namespace taktora::workflow::form {

// A muted plain-text label naming `buddy`.
QLabel* fieldLabel(QWidget* parent, QWidget* buddy);
// A round icon button with the close cross; `name` is its accessible name and tooltip.
QToolButton* closeButton(QWidget* parent);
void setCloseLabel(QToolButton* button, const QString& name);
// Puts `chain` into the focus order right after `before`, and `after` right
// behind it: an inline form created late is reached where it is shown.
void placeInTabOrder(QWidget* before, const QList<QWidget*>& chain, QWidget* after);
// A plain-text field of `lines` lines that keeps at most `limit` characters.
void limitLines(QPlainTextEdit* edit, int lines, int limit);

} // namespace taktora::workflow::form

namespace taktora {
class ShellServices;
}

namespace taktora::workflow::form {

// A waste type's name: the recording catalog's word where it has one, else the workflow catalog's.
QString wasteLabel(const ShellServices& services, const QString& key);

} // namespace taktora::workflow::form

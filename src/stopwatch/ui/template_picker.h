#pragma once
#include <QStringList>
#include <QWidget>

class QLabel;

namespace taktora {

class Database;
class ShellServices;
class TemplateListView;
class TemplatePickerModel;

// "Load template": the built-in and the user's step templates in groups that
// open and close. Choosing one hands its step names and hint (empty when it
// has none) to the host; what happens with them is the host's business.
// Keyboard: arrows move, Enter or Space opens a group or chooses a template,
// Delete removes a template of the user's.
class TemplatePicker : public QWidget {
    Q_OBJECT
public:
    explicit TemplatePicker(ShellServices& services, QWidget* parent = nullptr);
    // With a database of the caller's (tests).
    TemplatePicker(ShellServices& services, Database& db, QWidget* parent = nullptr);
    ~TemplatePicker() override;

    TemplatePickerModel& model() const { return *m_model; }
    TemplateListView* list() const { return m_list; }

Q_SIGNALS:
    void templateChosen(const QStringList& names, const QString& hint);

private:
    void retranslate();

    ShellServices& m_services;
    TemplatePickerModel* m_model = nullptr;
    QLabel* m_title = nullptr;
    TemplateListView* m_list = nullptr;
};

} // namespace taktora

#pragma once
#include "store/records.h"

#include <functional>
#include <QStringList>
#include <QWidget>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace taktora {

class ShellServices;

// "Create recording": the process name and one numbered name field per step,
// with Save and Cancel. The host stores; the form only collects.
class SaveSessionForm : public QWidget {
    Q_OBJECT
public:
    explicit SaveSessionForm(ShellServices& services, QWidget* parent = nullptr);

    // Shows the form with an empty process name (focused) and `stepCount`
    // fields holding the default step names; `namesKey` heads them.
    void open(int stepCount, const char* namesKey);
    // While busy "Save" reads "Saving..." and is disabled.
    void setBusy(bool busy);
    bool busy() const { return m_busy; }
    // Runs `store` (handed the default name of step nr) while busy, then opens
    // the new session; on failure shows why and gives Save back. A call while
    // a save runs does nothing. True when the session was stored.
    bool storeAndOpen(const std::function<Id(const std::function<QString(int nr)>& defaultName)>& store);
    QString processName() const;
    QStringList stepNames() const;
    void retranslate();

    QLineEdit* processField() const { return m_process; }
    const std::vector<QLineEdit*>& stepFields() const { return m_fields; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }

Q_SIGNALS:
    void saveRequested();
    void cancelled();

private:
    void refreshSave();

    ShellServices& m_services;
    const char* m_namesKey = "recorder.stepNames";
    bool m_busy = false;
    QLabel* m_title = nullptr;
    QLabel* m_processLabel = nullptr;
    QLineEdit* m_process = nullptr;
    QLabel* m_namesLabel = nullptr;
    QWidget* m_names = nullptr;
    QVBoxLayout* m_nameRows = nullptr;
    std::vector<QLineEdit*> m_fields;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace taktora

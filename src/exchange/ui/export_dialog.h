#pragma once
#include "app/backdrop_dialog.h"
#include "store/queries.h"
#include "store/records.h"

#include <functional>

class QLabel;
class QPushButton;

namespace taktora {

class Database;
class ExportChoiceButton;
class ShellServices;

// The export dialog of one recording. Drawn over the whole window of its
// host; Cancel, Escape and a click beside the box close it. Each choice
// builds its file, hands it over and closes the dialog; a failure shows its
// toast and leaves the dialog open.
class ExportDialog : public BackdropDialog {
    Q_OBJECT
public:
    // Asks where to save a produced file: gets the proposed path (the
    // documents folder and the proposed name) and returns the chosen path,
    // or an empty text when the user cancelled.
    using SavePathChooser = std::function<QString(QWidget* parent, const QString& proposedPath)>;

    ExportDialog(ShellServices& services, Database& db, const Session& session, const StepList& steps,
                 QWidget* host, SavePathChooser chooseSavePath = {});
    ~ExportDialog() override;

    // The platform's save dialog, limited to the file's own suffix.
    static QString nativeSavePath(QWidget* parent, const QString& proposedPath);

    ExportChoiceButton* jsonButton() const { return m_json; }
    QPushButton* cancelButton() const { return m_cancel; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* stepsLabel() const { return m_steps; }
    bool isBusy() const { return m_busy; }

    // Session file: built, saved where the user chooses, noted in the audit log.
    void exportJson();

private:
    void retranslate();
    void applyStyle();
    void setBusy(ExportChoiceButton* running);

    ShellServices& m_services;
    Database& m_db;
    Session m_session;
    int m_stepCount;
    SavePathChooser m_chooseSavePath;
    bool m_busy = false;

    QLabel* m_title = nullptr;
    QLabel* m_steps = nullptr;
    ExportChoiceButton* m_json = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace taktora

#pragma once
#include "app/backdrop_dialog.h"
#include "exchange/exchange_format.h"
#include "store/queries.h"
#include "store/records.h"

class QLabel;
class QPushButton;

namespace taktora {

class Database;
class ExportChoiceButton;
class ShellServices;

// The export dialog of one recording. Drawn over the whole window of its
// host; Cancel, Escape and a click beside the box close it. Each choice
// builds its file, asks where to save it (the documents folder and the
// proposed name), saves it, names it in a toast and closes the dialog; a
// failure shows its toast and leaves the dialog open.
class ExportDialog : public BackdropDialog {
    Q_OBJECT
public:
    ExportDialog(ShellServices& services, Database& db, const Session& session, const StepList& steps,
                 QWidget* host);
    ~ExportDialog() override;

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
    void save(const exchange::WrittenFile& file, const exchange::ExchangeFormat& format, const QString& path);

    ShellServices& m_services;
    Database& m_db;
    Session m_session;
    int m_stepCount;
    bool m_busy = false;

    QLabel* m_title = nullptr;
    QLabel* m_steps = nullptr;
    ExportChoiceButton* m_json = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace taktora

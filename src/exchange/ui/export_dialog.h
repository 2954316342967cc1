#pragma once
#include "app/backdrop_dialog.h"
#include "exchange/exchange_format.h"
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
// host; Cancel, Escape and a click beside the box close it. Each file choice
// builds its file, asks where to save it (the documents folder and the
// proposed name), saves it, names it in a toast and closes the dialog; a
// failure shows its toast and leaves the dialog open. The print choice opens
// the print report dialog on top and stays usable while a file is saved.
class ExportDialog : public BackdropDialog {
    Q_OBJECT
public:
    ExportDialog(ShellServices& services, Database& db, const Session& session, const StepList& steps,
                 QWidget* host);
    ~ExportDialog() override;

    ExportChoiceButton* excelButton() const { return m_excel; }
    ExportChoiceButton* csvButton() const { return m_csv; }
    ExportChoiceButton* jsonButton() const { return m_json; }
    ExportChoiceButton* pdfButton() const { return m_pdf; }
    QPushButton* cancelButton() const { return m_cancel; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* stepsLabel() const { return m_steps; }
    bool isBusy() const { return m_busy; }

    // Each choice: the file is built, saved where the user chooses, noted in the audit log.
    void exportExcel();
    void exportCsv();
    void exportJson();
    // Opens the print report dialog over this one.
    void openPrintReport();

private:
    void retranslate();
    void applyStyle();
    void setBusy(ExportChoiceButton* running);
    using Build = std::function<exchange::WrittenFile()>;
    using Note = std::function<void(const exchange::WrittenFile&)>;
    void exportFile(ExportChoiceButton* button, const Build& build, const Note& note);
    void save(ExportChoiceButton* button, const exchange::WrittenFile& file, const Note& note,
              const QString& path);

    ShellServices& m_services;
    Database& m_db;
    Session m_session;
    StepList m_stepList;
    bool m_busy = false;

    QLabel* m_title = nullptr;
    QLabel* m_steps = nullptr;
    ExportChoiceButton* m_excel = nullptr;
    ExportChoiceButton* m_csv = nullptr;
    ExportChoiceButton* m_json = nullptr;
    ExportChoiceButton* m_pdf = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace taktora

#pragma once
#include "app/backdrop_dialog.h"
#include "store/queries.h"
#include "store/records.h"

#include <functional>
#include <memory>
#include <QPointer>
#include <vector>

class QLabel;
class QPrintDialog;
class QPrinter;
class QPushButton;

namespace taktora {

class ExportChoiceButton;
class ShellServices;

// The printed report of one recording: one button opens the print dialog
// (where the user may also save as PDF) and prints the report's pages.
// Close, Escape and a click beside the box close it; the dialog it was
// opened from stays open underneath.
class PrintReportDialog : public BackdropDialog {
    Q_OBJECT
public:
    PrintReportDialog(ShellServices& services, const Session& session, const StepList& steps, QWidget* host);
    ~PrintReportDialog() override;

    // Builds the report afresh and asks the print dialog where it goes.
    void print();

    // While one exists the print button opens no print dialog: `answer` sets
    // up the printer (a PDF file in tests) and says whether to print.
    class TestAnswer {
    public:
        explicit TestAnswer(std::function<bool(QPrinter&)> answer);
        ~TestAnswer();
        TestAnswer(const TestAnswer&) = delete;
        TestAnswer& operator=(const TestAnswer&) = delete;
        int count() const { return m_count; }

    private:
        friend class PrintReportDialog;
        std::function<bool(QPrinter&)> m_answer;
        int m_count = 0;
        TestAnswer* m_previous;
    };

private:
    void retranslate();
    void printOn(QPrinter& printer);

    ShellServices& m_services;
    Session m_session;
    std::vector<Step> m_steps;

    QLabel* m_title = nullptr;
    QLabel* m_stepsLine = nullptr;
    ExportChoiceButton* m_print = nullptr;
    QPushButton* m_close = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    QPointer<QPrintDialog> m_printDialog;
};

} // namespace taktora

#include "exchange/ui/print_report_dialog.h"

#include "app/services.h"
#include "exchange/csv_export.h"
#include "exchange/print_report.h"
#include "exchange/print_report_painter.h"
#include "exchange/ui/export_choice_button.h"
#include "i18n/catalog.h"

#include <QDebug>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace taktora {

namespace {
constexpr int kPanelWidth = 420;
PrintReportDialog::TestAnswer* activeAnswer = nullptr;
} // namespace

PrintReportDialog::TestAnswer::TestAnswer(std::function<bool(QPrinter&)> answer)
    : m_answer(std::move(answer)), m_previous(activeAnswer) {
    activeAnswer = this;
}

PrintReportDialog::TestAnswer::~TestAnswer() {
    activeAnswer = m_previous;
}

PrintReportDialog::PrintReportDialog(ShellServices& services, const Session& session, const StepList& steps,
                                     QWidget* host)
    : BackdropDialog(host, kPanelWidth), m_services(services), m_session(session) {
    setObjectName(QStringLiteral("printReportDialog"));
    m_steps.reserve(steps.size());
    for (const StepPtr& step : steps)
        m_steps.push_back(*step);

    // The export dialog's look: the same style rules apply to the same names.
    QWidget* box = content();
    m_title = new QLabel(box);
    m_title->setObjectName(QStringLiteral("exportTitle"));
    m_stepsLine = new QLabel(box);
    m_stepsLine->setObjectName(QStringLiteral("exportSteps"));
    m_stepsLine->setWordWrap(true);
    for (QLabel* l : {m_title, m_stepsLine})
        l->setTextFormat(Qt::PlainText);
    m_print = new ExportChoiceButton(QStringLiteral("printer"), box);
    m_close = new QPushButton(box);
    m_close->setObjectName(QStringLiteral("exportCancel"));
    m_close->setCursor(Qt::PointingHandCursor);

    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(22, 20, 22, 16);
    layout->setSpacing(6);
    layout->addWidget(m_title);
    layout->addWidget(m_stepsLine);
    layout->addSpacing(10);
    layout->addWidget(m_print);
    layout->addSpacing(6);
    layout->addWidget(m_close, 0, Qt::AlignRight);

    connect(m_print, &QPushButton::clicked, this, &PrintReportDialog::print);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(m_print, m_close);

    retranslate();
    connect(&i18n::Catalog::instance(), &i18n::Catalog::languageChanged, this, [this] { retranslate(); });
    connect(&m_services.events(), &ShellEvents::domainChanged, this, [this] { retranslate(); });
    m_print->setFocus();
}

PrintReportDialog::~PrintReportDialog() {
    // The print dialog points at the printer: it goes first.
    delete m_printDialog.data();
}

void PrintReportDialog::retranslate() {
    const Texts tr(m_services, QStringLiteral("common"));
    m_title->setText(tr("export.pdfTitle"));
    setWindowTitle(m_title->text());
    setAccessibleName(m_title->text());
    m_stepsLine->setText(tr("export.stepsFrom", {{QStringLiteral("count"), int(m_steps.size())},
                                                 {QStringLiteral("process"), m_session.prozess}}));
    m_print->setTexts(tr("export.printLabel"), tr("export.printDesc"));
    m_close->setText(tr("export.close"));
    m_close->setAccessibleName(m_close->text());
    placePanel();
}

void PrintReportDialog::print() {
    if (m_printDialog)
        return;
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The print dialog offers this name when the user saves as PDF.
    m_printer->setDocName(exchange::exportFileName(m_session, QString()));
    exchange::fitPageToReport(exchange::buildReport(m_session, m_steps, exchange::reportToday()), *m_printer);
    if (activeAnswer) {
        ++activeAnswer->m_count;
        if (activeAnswer->m_answer(*m_printer))
            printOn(*m_printer);
        return;
    }
    m_printDialog = new QPrintDialog(m_printer.get(), this);
    m_printDialog->setAttribute(Qt::WA_DeleteOnClose);
    m_printDialog->setWindowTitle(m_print->labelText()->text());
    connect(m_printDialog, &QDialog::accepted, this, [this] { printOn(*m_printer); });
    m_printDialog->open();
}

void PrintReportDialog::printOn(QPrinter& printer) {
    // Built again: the language may have changed while the print dialog was open.
    if (!exchange::paintReport(exchange::buildReport(m_session, m_steps, exchange::reportToday()), printer))
        qWarning() << "[Report] The printer refused the report:" << printer.printerName();
}

} // namespace taktora

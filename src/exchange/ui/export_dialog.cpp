#include "exchange/ui/export_dialog.h"

#include "app/dialogs.h"
#include "app/services.h"
#include "app/theme.h"
#include "exchange/csv_export.h"
#include "exchange/save_file.h"
#include "exchange/session_file.h"
#include "exchange/ui/export_choice_button.h"
#include "exchange/ui/print_report_dialog.h"
#include "exchange/xlsx_export.h"
#include "i18n/catalog.h"
#include "store/database.h"
#include "store/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace taktora {

namespace {
constexpr int kPanelWidth = 440;

} // namespace

ExportDialog::ExportDialog(ShellServices& services, Database& db, const Session& session,
                           const StepList& steps, QWidget* host)
    : BackdropDialog(host, kPanelWidth), m_services(services), m_db(db), m_session(session),
      m_stepList(steps) {
    setObjectName(QStringLiteral("exportDialog"));

    QWidget* box = content();
    m_title = new QLabel(box);
    m_title->setObjectName(QStringLiteral("exportTitle"));
    m_steps = new QLabel(box);
    m_steps->setObjectName(QStringLiteral("exportSteps"));
    m_steps->setWordWrap(true);
    for (QLabel* l : {m_title, m_steps})
        l->setTextFormat(Qt::PlainText);
    m_excel = new ExportChoiceButton(QStringLiteral("file-spreadsheet"), box);
    m_csv = new ExportChoiceButton(QStringLiteral("file-csv"), box);
    m_json = new ExportChoiceButton(QStringLiteral("file-json"), box);
    m_pdf = new ExportChoiceButton(QStringLiteral("printer"), box);
    m_cancel = new QPushButton(box);
    m_cancel->setObjectName(QStringLiteral("exportCancel"));
    m_cancel->setCursor(Qt::PointingHandCursor);

    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(22, 20, 22, 16);
    layout->setSpacing(6);
    layout->addWidget(m_title);
    layout->addWidget(m_steps);
    layout->addSpacing(10);
    layout->addWidget(m_excel);
    layout->addWidget(m_csv);
    layout->addWidget(m_json);
    layout->addWidget(m_pdf);
    layout->addSpacing(6);
    layout->addWidget(m_cancel, 0, Qt::AlignRight);

    connect(m_excel, &QPushButton::clicked, this, &ExportDialog::exportExcel);
    connect(m_csv, &QPushButton::clicked, this, &ExportDialog::exportCsv);
    connect(m_json, &QPushButton::clicked, this, &ExportDialog::exportJson);
    connect(m_pdf, &QPushButton::clicked, this, &ExportDialog::openPrintReport);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(m_excel, m_csv);
    setTabOrder(m_csv, m_json);
    setTabOrder(m_json, m_pdf);
    setTabOrder(m_pdf, m_cancel);

    retranslate();
    applyStyle();
    connect(&i18n::Catalog::instance(), &i18n::Catalog::languageChanged, this, [this] { retranslate(); });
    connect(&m_services.events(), &ShellEvents::domainChanged, this, [this] { retranslate(); });
    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, [this] { applyStyle(); });
    m_excel->setFocus();
}

ExportDialog::~ExportDialog() = default;

void ExportDialog::retranslate() {
    const Texts tr(m_services, QStringLiteral("common"));
    m_title->setText(tr("export.title"));
    setWindowTitle(m_title->text());
    setAccessibleName(m_title->text());
    m_steps->setText(tr("export.stepsFrom", {{QStringLiteral("count"), int(m_stepList.size())},
                                             {QStringLiteral("process"), m_session.prozess}}));
    m_excel->setTexts(tr("export.excelLabel"), tr("export.excelDesc"));
    m_csv->setTexts(tr("export.csvLabel"), tr("export.csvDesc"));
    m_json->setTexts(tr("export.jsonLabel"), tr("export.jsonDesc"));
    m_pdf->setTexts(tr("export.pdfLabel"), tr("export.pdfDesc"));
    m_cancel->setText(tr("export.cancel"));
    m_cancel->setAccessibleName(m_cancel->text());
    placePanel();
}

void ExportDialog::applyStyle() {
    update();
}

void ExportDialog::setBusy(ExportChoiceButton* running) {
    m_busy = running != nullptr;
    for (ExportChoiceButton* b : {m_excel, m_csv, m_json}) {
        b->setBusy(b == running);
        b->setEnabled(!m_busy);
    }
}

void ExportDialog::exportExcel() {
    exportFile(
        m_excel, [this] { return exchange::writeXlsxFile(m_db, m_session.id); },
        [this](const exchange::WrittenFile& file) {
            exchange::noteSpreadsheetExported(m_db, m_session.id, "export-xlsx", file.stepCount);
        });
}

void ExportDialog::exportCsv() {
    exportFile(
        m_csv, [this] { return exchange::writeCsvFile(m_db, m_session.id); },
        [this](const exchange::WrittenFile& file) {
            exchange::noteSpreadsheetExported(m_db, m_session.id, "export-csv", file.stepCount);
        });
}

void ExportDialog::exportJson() {
    exportFile(
        m_json, [this] { return exchange::SessionFileFormat().write(m_db, m_session.id); },
        [this](const exchange::WrittenFile& file) {
            exchange::SessionFileFormat().noteHandedOver(m_db, file);
        });
}

void ExportDialog::openPrintReport() {
    auto* dialog = new PrintReportDialog(m_services, m_session, m_stepList, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void ExportDialog::exportFile(ExportChoiceButton* button, const Build& build, const Note& note) {
    if (m_busy)
        return;
    exchange::WrittenFile file;
    try {
        file = build();
    } catch (...) {
        m_services.toast(ShellServices::describe(std::current_exception()).first, ToastKind::Error);
        return;
    }
    const QString suffix = QFileInfo(file.fileName).suffix();
    // The proposed name is one valid file name, so it cannot point into another folder.
    const dialogs::FileChoice choice{m_services.tr(QStringLiteral("export.title")),
                                     QDir(paths::documentsFolder()).filePath(file.fileName),
                                     suffix.toUpper() + QStringLiteral(" (*.") + suffix + QLatin1Char(')')};
    dialogs::chooseSaveFile(this, choice, this,
                            [this, button, file, note](QString path) { save(button, file, note, path); });
}

void ExportDialog::save(ExportChoiceButton* button, const exchange::WrittenFile& file, const Note& note,
                        const QString& path) {
    setBusy(button);
    try {
        exchange::saveFile(path, file.bytes);
        note(file);
    } catch (...) {
        setBusy(nullptr);
        m_services.toast(ShellServices::describe(std::current_exception()).first, ToastKind::Error);
        return;
    }
    setBusy(nullptr);
    m_services.toast(m_services.tr(QStringLiteral("export.sessionSaved"),
                                   {{QStringLiteral("file"), QFileInfo(path).fileName()}}),
                     ToastKind::Success);
    accept();
}

} // namespace taktora

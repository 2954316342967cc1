#include "exchange/ui/export_dialog.h"

#include "app/dialogs.h"
#include "app/services.h"
#include "app/theme.h"
#include "exchange/save_file.h"
#include "exchange/session_file.h"
#include "exchange/ui/export_choice_button.h"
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
      m_stepCount(int(steps.size())) {
    setObjectName(QStringLiteral("exportDialog"));

    QWidget* box = content();
    m_title = new QLabel(box);
    m_title->setObjectName(QStringLiteral("exportTitle"));
    m_steps = new QLabel(box);
    m_steps->setObjectName(QStringLiteral("exportSteps"));
    m_steps->setWordWrap(true);
    for (QLabel* l : {m_title, m_steps})
        l->setTextFormat(Qt::PlainText);
    m_json = new ExportChoiceButton(QStringLiteral("file-json"), box);
    m_cancel = new QPushButton(box);
    m_cancel->setObjectName(QStringLiteral("exportCancel"));
    m_cancel->setCursor(Qt::PointingHandCursor);

    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(22, 20, 22, 16);
    layout->setSpacing(6);
    layout->addWidget(m_title);
    layout->addWidget(m_steps);
    layout->addSpacing(10);
    layout->addWidget(m_json);
    layout->addSpacing(6);
    layout->addWidget(m_cancel, 0, Qt::AlignRight);

    connect(m_json, &QPushButton::clicked, this, &ExportDialog::exportJson);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(m_json, m_cancel);

    retranslate();
    applyStyle();
    connect(&i18n::Catalog::instance(), &i18n::Catalog::languageChanged, this, [this] { retranslate(); });
    connect(&m_services.events(), &ShellEvents::domainChanged, this, [this] { retranslate(); });
    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, [this] { applyStyle(); });
    m_json->setFocus();
}

ExportDialog::~ExportDialog() = default;

void ExportDialog::retranslate() {
    const Texts tr(m_services, QStringLiteral("common"));
    m_title->setText(tr("export.title"));
    setWindowTitle(m_title->text());
    setAccessibleName(m_title->text());
    m_steps->setText(tr("export.stepsFrom", {{QStringLiteral("count"), m_stepCount},
                                             {QStringLiteral("process"), m_session.prozess}}));
    m_json->setTexts(tr("export.jsonLabel"), tr("export.jsonDesc"));
    m_cancel->setText(tr("export.cancel"));
    m_cancel->setAccessibleName(m_cancel->text());
    placePanel();
}

void ExportDialog::applyStyle() {
    update();
}

void ExportDialog::setBusy(ExportChoiceButton* running) {
    m_busy = running != nullptr;
    for (ExportChoiceButton* b : {m_json}) {
        b->setBusy(b == running);
        b->setEnabled(!m_busy);
    }
}

void ExportDialog::exportJson() {
    if (m_busy)
        return;
    exchange::WrittenFile file;
    try {
        file = exchange::SessionFileFormat().write(m_db, m_session.id);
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
                            [this, file](QString path) { save(file, exchange::SessionFileFormat(), path); });
}

void ExportDialog::save(const exchange::WrittenFile& file, const exchange::ExchangeFormat& format,
                        const QString& path) {
    setBusy(m_json);
    try {
        exchange::saveFile(path, file.bytes);
        format.noteHandedOver(m_db, file);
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

#include "exchange/ui/export_dialog.h"

#include "app/i18n/catalog.h"
#include "app/services.h"
#include "app/theme.h"
#include "exchange/save_file.h"
#include "exchange/session_file.h"
#include "exchange/ui/export_choice_button.h"
#include "store/database.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>

namespace taktora {

namespace {
constexpr int kPanelWidth = 440;
constexpr int kMargin = 16;

QString documentsFolder() {
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return docs.isEmpty() ? QDir::homePath() : docs;
}

QString dialogStyleSheet(const ThemeColors& c) {
    QString s = QStringLiteral(R"(
QFrame#exportPanel { background-color: %SURFACE%; border: 1px solid %BORDER%; border-radius: 12px; }
QLabel#exportTitle { color: %TEXT%; font-weight: 700; font-size: 13pt; }
QLabel#exportSteps { color: %MUTED%; }
QPushButton#exportChoice { background-color: %ALT%; border: 1px solid %BORDER%; border-radius: 10px; padding: 0px; }
QPushButton#exportChoice:hover { border: 1px solid %ACCENT%; }
QPushButton#exportChoice:focus { border: 2px solid %ACCENT%; }
QPushButton#exportChoice:disabled { background-color: %SURFACE%; }
QLabel#exportChoiceLabel { color: %TEXT%; font-weight: 600; }
QLabel#exportChoiceDesc { color: %MUTED%; font-size: 9pt; }
QLabel#exportChoiceLabel:disabled { color: %MUTED%; }
QPushButton#exportCancel { color: %ACCENT%; background: transparent; border: 2px solid transparent; border-radius: 6px;
    padding: 4px 10px; font-weight: 600; }
QPushButton#exportCancel:hover { background-color: %ALT%; }
QPushButton#exportCancel:focus { border: 2px solid %ACCENT%; }
)");
    s = theme::fillColors(s, c);
    return s;
}
} // namespace

ExportDialog::ExportDialog(ShellServices& services, Database& db, const Session& session, const StepList& steps,
                           QWidget* host, SavePathChooser chooseSavePath)
    : QDialog(host ? host->window() : nullptr, Qt::Dialog | Qt::FramelessWindowHint),
      m_services(services), m_db(db), m_session(session), m_stepCount(int(steps.size())),
      m_host(host ? host->window() : nullptr),
      m_chooseSavePath(chooseSavePath ? std::move(chooseSavePath) : SavePathChooser(&ExportDialog::nativeSavePath)) {
    setObjectName(QStringLiteral("exportDialog"));
    setModal(true);

    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("exportPanel"));
    m_title = new QLabel(m_panel);
    m_title->setObjectName(QStringLiteral("exportTitle"));
    m_steps = new QLabel(m_panel);
    m_steps->setObjectName(QStringLiteral("exportSteps"));
    m_steps->setWordWrap(true);
    for (QLabel* l : {m_title, m_steps})
        l->setTextFormat(Qt::PlainText);
    m_json = new ExportChoiceButton(QStringLiteral("file-json"), m_panel);
    m_cancel = new QPushButton(m_panel);
    m_cancel->setObjectName(QStringLiteral("exportCancel"));
    m_cancel->setCursor(Qt::PointingHandCursor);

    auto* layout = new QVBoxLayout(m_panel);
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
    if (m_host)
        m_host->installEventFilter(this);
    m_json->setFocus();
}

ExportDialog::~ExportDialog() = default;

QString ExportDialog::nativeSavePath(QWidget* parent, const QString& proposedPath) {
    const QString suffix = QFileInfo(proposedPath).suffix();
    const QString filter = suffix.isEmpty() ? QString() : suffix.toUpper() + QStringLiteral(" (*.") + suffix + QLatin1Char(')');
    return QFileDialog::getSaveFileName(parent, i18n::tr(QStringLiteral("export.title")), proposedPath, filter);
}

void ExportDialog::retranslate() {
    const auto tr = [this](const char* key, const QVariantMap& values = {}) {
        return m_services.tr(QString::fromLatin1(key), values);
    };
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
    setStyleSheet(dialogStyleSheet(theme::colors()));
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
    setBusy(m_json);
    const exchange::SessionFileFormat format;
    try {
        const exchange::WrittenFile file = format.write(m_db, m_session.id);
        // The proposed name is one valid file name, so it cannot point into another folder.
        const QString path = m_chooseSavePath(this, QDir(documentsFolder()).filePath(file.fileName));
        if (path.isEmpty()) {
            setBusy(nullptr);
            return;
        }
        exchange::saveFile(path, file.bytes);
        format.noteHandedOver(m_db, file);
    } catch (...) {
        setBusy(nullptr);
        m_services.toast(ShellServices::describe(std::current_exception()).first, ToastKind::Error);
        return;
    }
    setBusy(nullptr);
    accept();
}

void ExportDialog::coverHost() {
    if (!m_host)
        return;
    // The window behind stays visible, dimmed; a picture of it avoids a see-through window.
    m_behind = m_host->grab();
    setGeometry(QRect(m_host->mapToGlobal(QPoint(0, 0)), m_host->size()));
    placePanel();
    update();
}

void ExportDialog::placePanel() {
    const int width = std::max(200, std::min(kPanelWidth, this->width() - 2 * kMargin));
    QLayout* layout = m_panel->layout();
    const int height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->sizeHint().height();
    m_panel->setFixedSize(width, height);
    m_panel->move((this->width() - width) / 2, std::max(kMargin, (this->height() - height) / 2));
}

bool ExportDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_host && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        coverHost();
    return QDialog::eventFilter(watched, event);
}

void ExportDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!m_behind.isNull())
        p.drawPixmap(rect(), m_behind);
    else
        p.fillRect(rect(), theme::colors().background);
    p.fillRect(rect(), theme::colors().backdrop);
}

void ExportDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placePanel();
}

void ExportDialog::mousePressEvent(QMouseEvent* event) {
    if (!m_panel->geometry().contains(event->position().toPoint())) {
        reject();
        return;
    }
    QDialog::mousePressEvent(event);
}

void ExportDialog::showEvent(QShowEvent* event) {
    coverHost();
    QDialog::showEvent(event);
}

} // namespace taktora

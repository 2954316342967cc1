#include "session/ui/session_page.h"

#include "i18n/catalog.h"
#include "app/icons.h"
#include "app/services.h"
#include "app/theme.h"
#include "exchange/ui/export_dialog.h"
#include "recording/ui/recording_view.h"
#include "session/ui/session_coaching_section.h"
#include "session/ui/session_form.h"
#include "recording/ui/session_style.h"
#include "store/database.h"
#include "store/error.h"
#include "store/session_ops.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace taktora {

namespace {
const QString kNs = QStringLiteral("session");
constexpr int kContentMaxWidth = 1200;

std::int64_t createdAtOf(const Json& r) {
    const auto it = r.find("createdAt");
    return it != r.end() && it->is_number() ? it->get<std::int64_t>() : 0;
}

bool hasCurrentTimes(const StepList& steps) {
    return std::any_of(steps.begin(), steps.end(), [](const StepPtr& s) {
        return std::any_of(s->measurements.begin(), s->measurements.end(),
                           [](const auto& m) { return m.has_value(); });
    });
}

QToolButton* linkButton(QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("linkButton"));
    b->setCursor(Qt::PointingHandCursor);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return b;
}
} // namespace

Id SessionPage::parseId(const QString& text) {
    bool ok = false;
    const Id id = text.toLongLong(&ok);
    return ok && id > 0 ? id : 0;
}

SessionPage::SessionPage(ShellServices& services, Id sessionId, QWidget* parent)
    : SessionPage(services, services.database(), sessionId, parent) {}

SessionPage::SessionPage(ShellServices& services, Database& db, Id sessionId, QWidget* parent)
    : QWidget(parent), m_services(services), m_db(db), m_id(sessionId) {
    setObjectName(QStringLiteral("sessionPage"));
    m_stack = new QStackedWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
    m_stack->addWidget(buildNotFound());

    m_session = watchSession(m_db, m_id);
    m_steps = watchSteps(m_db, m_id);
    const Id id = m_id;
    m_reflections = std::make_unique<LiveQuery<std::vector<Json>>>(
        m_db, std::set<std::string>{"reflections"},
        [id](Database& d, const ChangeSet&) {
            std::vector<Json> list = id > 0 ? d.where("reflections", "sessionId", id) : std::vector<Json>{};
            std::stable_sort(list.begin(), list.end(),
                             [](const Json& a, const Json& b) { return createdAtOf(a) > createdAtOf(b); });
            return list;
        });
    for (LiveQueryBase* q : {static_cast<LiveQueryBase*>(m_session.get()), static_cast<LiveQueryBase*>(m_steps.get()),
                             static_cast<LiveQueryBase*>(m_reflections.get())}) {
        connect(q, &LiveQueryBase::updated, this, [this] { refresh(); });
        connect(q, &LiveQueryBase::failed, this, [this](const QString& message) { m_services.reportError(message); });
    }
    applyIcons();
    connect(&i18n::Catalog::instance(), &i18n::Catalog::languageChanged, this, [this] { retranslate(); });
    connect(&m_services.events(), &ShellEvents::domainChanged, this, [this] { retranslate(); });
    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, [this] { applyIcons(); });
    refresh();
}

SessionPage::~SessionPage() = default;

QWidget* SessionPage::buildNotFound() {
    m_notFound = new QWidget(this);
    auto* layout = new QVBoxLayout(m_notFound);
    layout->setContentsMargins(24, 48, 24, 24);
    layout->setSpacing(12);
    m_notFoundLabel = new QLabel(m_notFound);
    m_notFoundLabel->setTextFormat(Qt::PlainText);
    m_notFoundLabel->setAlignment(Qt::AlignCenter);
    setTextRole(m_notFoundLabel, "cardTitle");
    m_notFoundBack = linkButton(m_notFound);
    connect(m_notFoundBack, &QToolButton::clicked, this, [this] { m_services.navigate(QStringLiteral("/")); });
    layout->addWidget(m_notFoundLabel);
    layout->addWidget(m_notFoundBack, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return m_notFound;
}

QWidget* SessionPage::buildSessionView() {
    const CentredColumn column = centredColumn(this, QStringLiteral("sessionPageContent"), kContentMaxWidth);
    QScrollArea* scroll = column.scroll;
    QWidget* content = column.content;
    QVBoxLayout* layout = column.layout;
    layout->setContentsMargins(20, 14, 20, 28);
    layout->setSpacing(14);

    // Header and edit form carry this page's style; the recording view keeps its own.
    auto* header = new QWidget(content);
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(2);
    layout->addWidget(header);
    m_back = linkButton(header);
    connect(m_back, &QToolButton::clicked, this, [this] { m_services.navigate(QStringLiteral("/")); });
    m_titleRow = new QWidget(header);
    m_titleRow->installEventFilter(this);
    m_titleButton = new QPushButton(m_titleRow);
    m_titleButton->setObjectName(QStringLiteral("titleButton"));
    m_titleButton->setCursor(Qt::PointingHandCursor);
    m_editButton = new QToolButton(m_titleRow);
    m_editButton->setObjectName(QStringLiteral("iconButton"));
    m_editButton->setIconSize(QSize(20, 20));
    m_subtitle = new QLabel(header);
    m_subtitle->setTextFormat(Qt::PlainText);
    m_subtitle->setWordWrap(true);
    m_subtitle->setContentsMargins(6, 0, 0, 0);
    setTextRole(m_subtitle, "muted");
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(m_titleButton), static_cast<QAbstractButton*>(m_editButton)}) {
        connect(b, &QAbstractButton::clicked, this, [this] {
            m_services.haptic(Haptic::Light);
            toggleEditForm();
        });
    }
    m_exportButton = new QToolButton(m_titleRow);
    m_exportButton->setObjectName(QStringLiteral("iconButton"));
    m_exportButton->setIconSize(QSize(22, 22));
    m_exportButton->setCursor(Qt::PointingHandCursor);
    m_exportButton->hide();
    connect(m_exportButton, &QToolButton::clicked, this, [this] {
        m_services.haptic(Haptic::Light);
        openExportDialog();
    });
    auto* titleRow = new QHBoxLayout(m_titleRow);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(4);
    titleRow->addWidget(m_titleButton);
    titleRow->addWidget(m_editButton, 0, Qt::AlignVCenter);
    titleRow->addStretch(1);
    titleRow->addWidget(m_exportButton, 0, Qt::AlignVCenter);
    headerLayout->addWidget(m_back, 0, Qt::AlignLeft);
    headerLayout->addSpacing(8);
    headerLayout->addWidget(m_titleRow);
    headerLayout->addWidget(m_subtitle);

    m_formSlot = new QVBoxLayout();
    m_formSlot->setContentsMargins(0, 12, 0, 0);
    headerLayout->addLayout(m_formSlot);

    m_recording = new RecordingView(m_services, m_db, m_id, content);
    layout->addWidget(m_recording);

    m_coaching = new SessionCoachingSection(m_services, m_id, content);
    layout->addWidget(m_coaching);
    layout->addStretch(1);

    setTabOrder(m_back, m_titleButton);
    setTabOrder(m_titleButton, m_editButton);
    setTabOrder(m_editButton, m_exportButton);
    m_view = scroll;
    return scroll;
}

void SessionPage::refresh() {
    const std::optional<Session>& session = m_session->result();
    if (!session) {
        m_stack->setCurrentWidget(m_notFound);
        retranslate();
        return;
    }
    const bool first = !m_view;
    if (first) {
        m_stack->addWidget(buildSessionView());
        applyIcons();
    }
    m_stack->setCurrentWidget(m_view);
    m_exportButton->setVisible(!m_steps->result().empty());
    showTitle();
    m_coaching->setData(hasCurrentTimes(m_steps->result()), m_reflections->result());
    if (first)
        retranslate();
}

bool SessionPage::isShowingNotFound() const { return m_stack->currentWidget() == m_notFound; }

void SessionPage::showTitle() {
    const std::optional<Session>& session = m_session->result();
    if (!m_view || !session)
        return;
    // The whole name where it fits, else elided to the room beside the pencil.
    const QFontMetrics fm(m_titleButton->font());
    const int exportWidth = m_exportButton->isHidden() ? 0 : m_exportButton->sizeHint().width();
    const int room = std::max(60, m_titleRow->width() - m_editButton->sizeHint().width() - exportWidth - 40);
    m_titleButton->setText(fm.elidedText(session->prozess, Qt::ElideRight, room));
    m_titleButton->setAccessibleName(session->prozess);
    QStringList below{session->aufnahmedatum};
    if (!session->mitarbeiter.isEmpty())
        below << session->mitarbeiter;
    m_subtitle->setText(below.join(QStringLiteral(" · ")));
}

void SessionPage::retranslate() {
    const auto tr = [this](const char* key) { return m_services.tr(QString::fromLatin1(key), {}, kNs); };
    m_notFoundLabel->setText(tr("detail.notFound"));
    m_notFoundBack->setText(m_services.tr(QStringLiteral("actions.back")));
    m_notFoundBack->setAccessibleName(m_notFoundBack->text());
    if (!m_view)
        return;
    m_back->setText(tr("detail.backToOverview"));
    m_back->setAccessibleName(m_back->text());
    m_titleButton->setToolTip(tr("detail.edit"));
    m_titleButton->setAccessibleDescription(tr("detail.edit"));
    m_editButton->setAccessibleName(tr("detail.editSession"));
    m_editButton->setToolTip(tr("detail.editSession"));
    m_exportButton->setAccessibleName(tr("detail.exportSession"));
    m_exportButton->setToolTip(tr("detail.exportSession"));
    m_coaching->retranslate();
}

void SessionPage::applyIcons() {
    const ThemeColors& c = theme::colors();
    m_notFoundBack->setIcon(icons::icon(QStringLiteral("chevron-left"), c.accent));
    if (!m_view)
        return;
    m_back->setIcon(icons::icon(QStringLiteral("chevron-left"), c.accent));
    m_editButton->setIcon(icons::icon(QStringLiteral("pencil"), c.textMuted, c.text));
    m_exportButton->setIcon(icons::icon(QStringLiteral("download"), c.textMuted, c.text));
}

void SessionPage::openExportDialog() {
    const std::optional<Session>& session = m_session->result();
    if (!session || m_steps->result().empty())
        return;
    auto* dialog = new ExportDialog(m_services, m_db, *session, m_steps->result(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void SessionPage::toggleEditForm() {
    if (m_form) {
        m_form->hide();
        m_form->deleteLater();
        m_form = nullptr;
        return;
    }
    const std::optional<Session>& session = m_session->result();
    if (!session)
        return;
    NewSession values{session->prozess, session->aufnahmedatum, session->mitarbeiter, session->coach};
    m_form = new SessionForm(m_services, SessionForm::Mode::Edit, values, true, m_titleRow->parentWidget());
    connect(m_form, &SessionForm::submitted, this, &SessionPage::saveEdit);
    connect(m_form, &SessionForm::cancelled, this, &SessionPage::toggleEditForm);
    m_formSlot->addWidget(m_form);
    m_form->processEdit()->setFocus();
}

void SessionPage::saveEdit(const NewSession& fields) {
    m_form->setBusy(true);
    try {
        updateSessionHeader(m_db, m_id, fields);
    } catch (const Error& e) {
        m_form->setBusy(false);
        m_services.toast(e.message(), ToastKind::Error);
        return;
    }
    toggleEditForm();
}

bool SessionPage::eventFilter(QObject* watched, QEvent* event) {
    // The title is elided to the room its button gets.
    if (watched == m_titleRow && event->type() == QEvent::Resize)
        showTitle();
    return QWidget::eventFilter(watched, event);
}

} // namespace taktora

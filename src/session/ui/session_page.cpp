/*
 * Shows one stored session in a stack with two pages: a "not found" page, built at once, and the
 * session view, built the first time the controller reports that the session exists. The
 * SessionPageController holds the data, and its changed signal drives refresh, which picks the
 * page and updates the title, export button and coaching data. Language, domain and theme changes
 * re-run retranslate and applyIcons, which touch the session widgets only once m_view is set.
 * While the recording view reports a recording or paused recorder, the page installs a router
 * leave guard that asks before leaving.
 */
#include "session/ui/session_page.h"

#include "app/dialogs.h"
#include "app/icons.h"
#include "app/router.h"
#include "app/services.h"
#include "app/theme.h"
#include "exchange/autosave_service.h"
#include "exchange/ui/export_dialog.h"
#include "i18n/catalog.h"
#include "recording/ui/recording_view.h"
#include "recording/ui/session_style.h"
#include "session/session_page_controller.h"
#include "session/ui/autosave_section.h"
#include "session/ui/session_coaching_section.h"
#include "session/ui/session_form.h"
#include "store/database.h"
#include "store/session_ops.h"

#include <algorithm>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace taktora {

namespace {
// Namespace of this page's text keys, given to m_tr.
const QString kNs = QStringLiteral("session");
constexpr int kContentMaxWidth = 1200;

// Text-beside-icon tool button with a pointing-hand cursor, used for the back links on both stack
// pages.
QToolButton* linkButton(QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("linkButton"));
    b->setCursor(Qt::PointingHandCursor);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return b;
}
} // namespace

// Only a positive integer counts: "42" gives 42, while "0", "-3" and "abc" all give 0, so 0 means
// "no usable id".
Id SessionPage::parseId(const QString& text) {
    bool ok = false;
    const Id id = text.toLongLong(&ok);
    return ok && id > 0 ? id : 0;
}

// Delegates to the full constructor with the shell's own database.
SessionPage::SessionPage(ShellServices& services, Id sessionId, QWidget* parent)
    : SessionPage(services, services.database(), sessionId, parent) {}

SessionPage::SessionPage(ShellServices& services, Database& db, Id sessionId, QWidget* parent)
    : QWidget(parent), m_services(services), m_tr(services, kNs), m_db(db), m_id(sessionId) {
    setObjectName(QStringLiteral("sessionPage"));
    m_stack = new QStackedWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
    // The not-found page goes in first, so the stack has a page before the controller is asked
    // anything.
    m_stack->addWidget(buildNotFound());

    // The controller is a child of this page, so the page's signal connections to it last exactly
    // as long as the page.
    m_controller = new SessionPageController(m_db, m_id, this);
    connect(m_controller, &SessionPageController::changed, this, [this] { refresh(); });
    connect(m_controller, &SessionPageController::queryFailed, this,
            [this](const QString& message) { m_services.reportError(message); });
    connect(m_controller, &SessionPageController::errorOccurred, this,
            [this](const QString& message) { m_services.toast(message, ToastKind::Error); });
    // m_view is still null here, so only the not-found back button gets its icon; refresh applies
    // the rest when it builds the session view.
    applyIcons();
    connect(&i18n::Catalog::instance(), &i18n::Catalog::languageChanged, this, [this] { retranslate(); });
    connect(&m_services.events(), &ShellEvents::domainChanged, this, [this] { retranslate(); });
    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, [this] { applyIcons(); });
    // The first refresh picks the stack page and, if the session exists, builds the session view.
    refresh();
}

// The leave guard captures this, so it is cleared here if the page still holds it.
SessionPage::~SessionPage() {
    if (m_guardsLeaving)
        m_services.router().setLeaveGuard({});
}

// The label and button get their texts from retranslate, not here.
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
    connect(m_notFoundBack, &QToolButton::clicked, this,
            [this] { m_services.navigate(QStringLiteral("/")); });
    layout->addWidget(m_notFoundLabel);
    layout->addWidget(m_notFoundBack, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return m_notFound;
}

// Runs once, from refresh. It stores the scroll area in m_view, and the other methods test m_view
// to know whether the header, recording and coaching widgets exist.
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
    // The title row's resizes reach eventFilter, which elides the title again.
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
    // The title text and the pencil both toggle the edit form, with a light haptic.
    for (QAbstractButton* b :
         {static_cast<QAbstractButton*>(m_titleButton), static_cast<QAbstractButton*>(m_editButton)}) {
        connect(b, &QAbstractButton::clicked, this, [this] {
            m_services.haptic(Haptic::Light);
            toggleEditForm();
        });
    }
    m_exportButton = new QToolButton(m_titleRow);
    m_exportButton->setObjectName(QStringLiteral("iconButton"));
    m_exportButton->setIconSize(QSize(22, 22));
    m_exportButton->setCursor(Qt::PointingHandCursor);
    // Hidden until refresh sees that the session has steps.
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
    // Only where the program saves automatically, into the same store as this page.
    exchange::AutosaveService* autosave = exchange::AutosaveService::instance();
    // Compares the Database objects by address, so an autosave service that works on another store
    // shows nothing here.
    if (autosave && &autosave->database() == &m_db) {
        m_autosave = new AutosaveSection(m_services, *autosave, m_id, m_titleRow);
        // The autosave section's width takes room from the title, so the title is elided again.
        connect(m_autosave, &AutosaveSection::widthMayHaveChanged, this, [this] { showTitle(); });
        titleRow->addWidget(m_autosave, 0, Qt::AlignVCenter);
    }
    titleRow->addWidget(m_exportButton, 0, Qt::AlignVCenter);
    headerLayout->addWidget(m_back, 0, Qt::AlignLeft);
    headerLayout->addSpacing(8);
    headerLayout->addWidget(m_titleRow);
    headerLayout->addWidget(m_subtitle);

    // Empty slot under the subtitle; toggleEditForm inserts the form here and deletes it from
    // here.
    m_formSlot = new QVBoxLayout();
    m_formSlot->setContentsMargins(0, 12, 0, 0);
    headerLayout->addLayout(m_formSlot);

    // The recording view shares the controller's steps query and history, not copies of the data.
    m_recording = new RecordingView(m_services, m_db, m_id, content, m_controller->stepsQuery(),
                                    &m_controller->history());
    // Each run state change may install or drop the leave guard.
    connect(m_recording, &RecordingView::runStateChanged, this, &SessionPage::guardLeaving);
    layout->addWidget(m_recording);

    m_coaching = new SessionCoachingSection(m_services, m_id, content);
    layout->addWidget(m_coaching);
    layout->addStretch(1);

    // Tab order: back, title, pencil, autosave section when present, then export.
    setTabOrder(m_back, m_titleButton);
    setTabOrder(m_titleButton, m_editButton);
    if (m_autosave) {
        setTabOrder(m_editButton, m_autosave);
        setTabOrder(m_autosave, m_exportButton);
    } else {
        setTabOrder(m_editButton, m_exportButton);
    }
    m_view = scroll;
    return scroll;
}

// Runs at construction and on each controller change. If the session is gone, the stack shows the
// not-found page even when the session view was built before.
void SessionPage::refresh() {
    if (!m_controller->exists()) {
        m_stack->setCurrentWidget(m_notFound);
        retranslate();
        return;
    }
    // Taken before buildSessionView, which sets m_view.
    const bool first = !m_view;
    if (first) {
        m_stack->addWidget(buildSessionView());
        applyIcons();
    }
    m_stack->setCurrentWidget(m_view);
    // The export button follows the step count on every refresh; openExportDialog checks the same
    // condition.
    m_exportButton->setVisible(!m_controller->steps().empty());
    showTitle();
    m_coaching->setData(m_controller->hasCurrentTimes(), m_controller->reflections());
    // On the first build the new widgets still have no texts, so they are filled here; later
    // language changes arrive through the connected signals.
    if (first)
        retranslate();
}

bool SessionPage::isShowingNotFound() const {
    return m_stack->currentWidget() == m_notFound;
}

// Called from refresh, from the title row's resizes and from the autosave section's width changes.
void SessionPage::showTitle() {
    const std::optional<Session>& session = m_controller->session();
    // Any of these callers can run before the view exists or after the session is gone.
    if (!m_view || !session)
        return;
    // The whole name where it fits, else elided to the room beside the pencil.
    const QFontMetrics fm(m_titleButton->font());
    const int exportWidth = (m_exportButton->isHidden() ? 0 : m_exportButton->sizeHint().width()) +
                            (m_autosave ? m_autosave->sizeHint().width() : 0);
    // For example, a 500 px row with a 28 px pencil, a 30 px export button and no autosave gives
    // 500 - 28 - 30 - 40 = 402 px; the room never drops below 60.
    const int room = std::max(60, m_titleRow->width() - m_editButton->sizeHint().width() - exportWidth - 40);
    m_titleButton->setText(fm.elidedText(session->prozess, Qt::ElideRight, room));
    // The accessible name keeps the full prozess even when the visible text is elided.
    m_titleButton->setAccessibleName(session->prozess);
    // Subtitle: aufnahmedatum, then " · " and mitarbeiter only when mitarbeiter is not empty.
    QStringList below{session->aufnahmedatum};
    if (!session->mitarbeiter.isEmpty())
        below << session->mitarbeiter;
    m_subtitle->setText(below.join(QStringLiteral(" · ")));
}

// The not-found texts are always set; the session view's texts only once it exists. Accessible
// names copy the visible text.
void SessionPage::retranslate() {
    const Texts& tr = m_tr;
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
    if (m_autosave)
        m_autosave->retranslate();
}

// Theme colours are read at call time, so a theme change repaints the icons through the connected
// notifier.
void SessionPage::applyIcons() {
    const ThemeColors& c = theme::colors();
    m_notFoundBack->setIcon(icons::icon(QStringLiteral("chevron-left"), c.accent));
    if (!m_view)
        return;
    m_back->setIcon(icons::icon(QStringLiteral("chevron-left"), c.accent));
    m_editButton->setIcon(icons::icon(QStringLiteral("pencil"), c.textMuted, c.text));
    m_exportButton->setIcon(icons::icon(QStringLiteral("download"), c.textMuted, c.text));
}

// Does nothing without a session or with no steps, the same condition that hides the export
// button. The dialog deletes itself when closed.
void SessionPage::openExportDialog() {
    const std::optional<Session>& session = m_controller->session();
    if (!session || m_controller->steps().empty())
        return;
    auto* dialog = new ExportDialog(m_services, m_db, *session, m_controller->steps(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

// Toggles: a second call closes the form. It is called from the form's own cancelled signal, so
// the form is hidden at once and deleted later, not deleted while it is still emitting.
void SessionPage::toggleEditForm() {
    if (m_form) {
        m_form->hide();
        m_form->deleteLater();
        m_form = nullptr;
        return;
    }
    const std::optional<Session>& session = m_controller->session();
    if (!session)
        return;
    // The form starts with the session's current prozess, aufnahmedatum, mitarbeiter and coach.
    NewSession values{session->prozess, session->aufnahmedatum, session->mitarbeiter, session->coach};
    // Its parent is the header, the same widget that holds m_formSlot.
    m_form = new SessionForm(m_services, SessionForm::Mode::Edit, values, true, m_titleRow->parentWidget());
    connect(m_form, &SessionForm::submitted, this, &SessionPage::saveEdit);
    connect(m_form, &SessionForm::cancelled, this, &SessionPage::toggleEditForm);
    m_formSlot->addWidget(m_form);
    m_form->processEdit()->setFocus();
}

// Marks the form busy while saving. If the controller refuses the save, the form stays open and
// usable again; if it succeeds, the form is closed.
void SessionPage::saveEdit(const NewSession& fields) {
    m_form->setBusy(true);
    if (!m_controller->saveHeader(fields)) {
        m_form->setBusy(false);
        return;
    }
    toggleEditForm();
}

// Only Recording and Paused count as a running recorder. The early return keeps repeated state
// signals from installing the guard again.
void SessionPage::guardLeaving(RecorderState state) {
    const bool going = state == RecorderState::Recording || state == RecorderState::Paused;
    if (going == m_guardsLeaving)
        return;
    m_guardsLeaving = going;
    Router& router = m_services.router();
    if (going)
        router.setLeaveGuard([this](std::function<void()> proceed) { askBeforeLeaving(std::move(proceed)); });
    else
        router.setLeaveGuard({});
}

// Only the confirm callback calls proceed; otherwise the page stays and the guard remains.
void SessionPage::askBeforeLeaving(std::function<void()> proceed) {
    // Every closed step is stored already; leaving only ends the run.
    dialogs::confirm(this,
                     {m_tr("detail.leaveRecordingTitle"), m_tr("detail.leaveRecording"),
                      m_tr("detail.stopAndLeave"), m_tr("detail.keepRecording")},
                     this, [this, proceed = std::move(proceed)] {
                         // The guard is dropped before proceed runs, so the page no longer holds
                         // it when navigation continues, and the destructor won't clear it again.
                         m_guardsLeaving = false;
                         m_services.router().setLeaveGuard({});
                         proceed();
                     });
}

bool SessionPage::eventFilter(QObject* watched, QEvent* event) {
    // The title is elided to the room its button gets.
    if (watched == m_titleRow && event->type() == QEvent::Resize)
        showTitle();
    // The event is passed on, so the title row still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

} // namespace taktora

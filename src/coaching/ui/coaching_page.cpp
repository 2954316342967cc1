/*
 * Assembles the coaching route from a CoachingController it owns and two stacked pages: a
 * scrolling conversation column and a wider table page. The header, intro, card, history and table
 * raise signals that become controller calls. The controller's signals come back into sync,
 * syncList, the header and syncMetrics, which decide what each widget shows. One header widget is
 * moved by sync between the two pages. The constructor builds both pages before it connects
 * anything, because the connections and the first sync need every widget to exist.
 */
#include "coaching/ui/coaching_page.h"

#include "app/breakpoints.h"
#include "app/dialogs.h"
#include "app/services.h"
#include "coaching/ui/coaching_header.h"
#include "coaching/ui/coaching_table.h"
#include "coaching/ui/history_model.h"
#include "coaching/ui/history_view.h"
#include "coaching/ui/intro_view.h"
#include "coaching/ui/previous_answers.h"
#include "coaching/ui/question_card.h"
#include "i18n/catalog.h"
#include "recording/ui/session_style.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace taktora {

using coaching::CoachingController;
using coaching::CoachingMode;

namespace {
const QString kNs = QStringLiteral("coaching");
constexpr int kContentMaxWidth = 960;
constexpr int kTableMaxWidth = 1400;
} // namespace

Id CoachingPage::parseSessionId(const QString& text) {
    bool ok = false;
    // Non-numeric, zero and negative text all give 0. For example, "42" gives 42, while "-3" and
    // "abc" give 0.
    const Id id = text.toLongLong(&ok);
    return ok && id > 0 ? id : 0;
}

// Delegates to the main constructor with the database taken from services.
CoachingPage::CoachingPage(ShellServices& services, Id sessionId, QWidget* parent)
    : CoachingPage(services, services.database(), sessionId, parent) {}

CoachingPage::CoachingPage(ShellServices& services, Database& db, Id sessionId, QWidget* parent)
    : QWidget(parent), m_services(services), m_db(db),
      m_controller(std::make_unique<CoachingController>(db, services.preferences(), sessionId)) {
    setObjectName(QStringLiteral("coachingPage"));
    m_header = new CoachingHeader(services, this);
    m_pages = new QStackedWidget(this);
    // The conversation page is added first and the table page second; sync switches between them
    // by widget rather than by index.
    m_pages->addWidget(buildConversation());
    m_pages->addWidget(buildTablePage());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);

    CoachingController& c = *m_controller;
    connect(m_header, &CoachingHeader::modeChosen, &c, &CoachingController::setMode);
    connect(m_header, &CoachingHeader::rhetoricToggled, &c, &CoachingController::setRhetoricHelp);
    connect(m_header, &CoachingHeader::newRequested, &c, &CoachingController::newRound);
    connect(m_header, &CoachingHeader::sessionLinkPressed, this,
            [this] { m_services.navigate(QStringLiteral("/session/%1").arg(m_controller->sessionId())); });
    connect(&c, &CoachingController::stateChanged, this, &CoachingPage::sync);
    connect(&c, &CoachingController::listChanged, this, &CoachingPage::syncList);
    connect(&c, &CoachingController::sessionChanged, this,
            [this] { m_header->showSession(m_controller->session()); });
    connect(&c, &CoachingController::metricsChanged, this, &CoachingPage::syncMetrics);
    connect(&c, &CoachingController::queryFailed, this,
            [this](const QString& m) { m_services.reportError(m); });
    connect(&c, &CoachingController::saveFailed, this, [this](const QString& error) {
        m_services.toast(Texts(m_services, kNs)("page.saveFailed", {{QStringLiteral("error"), error}}),
                         ToastKind::Error);
    });
    connect(&c, &CoachingController::deleteFailed, this, [this](const QString& error) {
        m_services.toast(Texts(m_services, kNs)("page.deleteFailed", {{QStringLiteral("error"), error}}),
                         ToastKind::Error);
    });
    // A change of language re-runs retranslate, which ends with sync.
    connect(&i18n::Catalog::instance(), &i18n::Catalog::languageChanged, this, &CoachingPage::retranslate);
    // Fills the header, the metrics and both reflection lists from the controller's current state
    // before the first sync.
    m_header->showSession(c.session());
    syncMetrics();
    m_historyModel->setReflections(c.reflections());
    m_table->setReflections(c.reflections());
    // retranslate ends with sync, which sets every widget's visibility for the first time.
    retranslate();
}

CoachingPage::~CoachingPage() = default;

QWidget* CoachingPage::buildConversation() {
    // centredColumn supplies the scroll area, its inner content widget and that widget's layout;
    // the scroll area is what the stack shows.
    const CentredColumn column = centredColumn(this, QStringLiteral("coachingPageContent"), kContentMaxWidth);
    m_conversation = column.scroll;
    m_conversationLayout = column.layout;
    QWidget* content = column.content;
    QVBoxLayout* layout = column.layout;
    layout->setContentsMargins(20, 18, 20, 28);
    layout->setSpacing(14);

    m_intro = new IntroView(m_services, content);
    connect(m_intro, &IntroView::started, m_controller.get(), &CoachingController::start);
    m_card = new QuestionCard(m_services, *m_controller, content);
    // Saves go through this page's save, so the haptic signal comes before the controller saves.
    connect(m_card, &QuestionCard::saveRequested, this, &CoachingPage::save);
    m_previous = new PreviousAnswers(m_services, content);
    connect(m_previous, &PreviousAnswers::questionChosen, m_controller.get(), &CoachingController::goTo);

    m_historyTitle = textLabel(content, "heading");
    // The model is parented to the page rather than to the content widget.
    m_historyModel = new HistoryModel(m_services, this);
    m_history = new HistoryView(m_services, m_historyModel, content);
    connect(m_history, &HistoryView::editRequested, m_controller.get(), &CoachingController::edit);
    connect(m_history, &HistoryView::deleteRequested, this, &CoachingPage::askDelete);

    m_empty = new QWidget(content);
    m_emptyText = textLabel(m_empty, "muted");
    m_emptyText->setAlignment(Qt::AlignCenter);
    m_startFirst = new QPushButton(m_empty);
    m_startFirst->setProperty("primary", true);
    connect(m_startFirst, &QPushButton::clicked, m_controller.get(), &CoachingController::newRound);
    auto* emptyLayout = new QVBoxLayout(m_empty);
    emptyLayout->setContentsMargins(0, 32, 0, 32);
    emptyLayout->setSpacing(12);
    emptyLayout->addWidget(m_emptyText);
    emptyLayout->addWidget(m_startFirst, 0, Qt::AlignHCenter);

    // The header starts in the conversation column; sync moves it to the table page when table
    // mode is chosen.
    layout->addWidget(m_header);
    layout->addWidget(m_intro);
    layout->addWidget(m_card);
    layout->addWidget(m_previous);
    layout->addSpacing(6);
    layout->addWidget(m_historyTitle);
    layout->addWidget(m_history);
    layout->addWidget(m_empty);
    layout->addStretch(1);
    return m_conversation;
}

QWidget* CoachingPage::buildTablePage() {
    m_tablePage = new QWidget(this);
    m_tablePage->setObjectName(QStringLiteral("coachingTablePage"));
    auto* centre = new QHBoxLayout(m_tablePage);
    centre->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget(m_tablePage);
    // The table content is capped at kTableMaxWidth.
    content->setMaximumWidth(kTableMaxWidth);
    centre->addWidget(content);
    m_tableLayout = new QVBoxLayout(content);
    m_tableLayout->setContentsMargins(20, 18, 20, 20);
    m_tableLayout->setSpacing(14);
    m_table = new CoachingTable(m_services, m_db, content);
    connect(m_table, &CoachingTable::editRequested, m_controller.get(), &CoachingController::edit);
    connect(m_table, &CoachingTable::deleteRequested, this, &CoachingPage::askDelete);
    m_tableLayout->addWidget(m_table, 1);
    return m_tablePage;
}

void CoachingPage::sync() {
    const CoachingController& c = *m_controller;
    const bool table = c.mode() == CoachingMode::Table;
    const bool live = c.mode() == CoachingMode::Live;
    // One header serves both pages: it moves to the page on screen.
    QVBoxLayout* target = table ? m_tableLayout : m_conversationLayout;
    // insertWidget reparents the header into the target page. Checking the parent first keeps a
    // sync that stays on the same page from inserting the header again.
    if (m_header->parentWidget() != target->parentWidget())
        target->insertWidget(0, m_header);
    m_pages->setCurrentWidget(table ? m_tablePage : m_conversation);
    m_header->showState(c.mode(), c.formShown(), c.rhetoricHelp());

    // The card area shows in live mode, and in the other modes except table only while the form is
    // shown; it never shows in table mode.
    const bool cardShown = !table && (live || c.formShown());
    // On the introduction card the intro view shows instead of a question card.
    const bool intro = c.currentCard() == coaching::CoachingForm::kIntroduction;
    m_intro->setVisible(cardShown && intro);
    m_card->setVisible(cardShown && !intro);
    // isVisibleTo(this) judges visibility relative to the page, so the card syncs even before the
    // page itself is on screen, and a hidden card skips the work.
    if (m_card->isVisibleTo(this))
        m_card->sync();
    // Previous answers appear only when the mode is neither table nor live, the form is shown and
    // the introduction is passed.
    m_previous->setVisible(!table && !live && c.formShown() && !intro);
    if (m_previous->isVisibleTo(this))
        m_previous->showAnswers(c.form(), c.currentCard());
    const bool any = !c.reflections().empty();
    m_historyTitle->setVisible(any);
    m_history->setVisible(any);
    // The empty state shows only with no reflections, no shown form and a mode other than live.
    m_empty->setVisible(!any && !c.formShown() && !live);
    // 0 stands for no entry under edit; otherwise the edited reflection's id is passed, along with
    // the deleting id, for the model to mark.
    const Id edited = c.form().edited() ? c.form().edited()->id : 0;
    m_historyModel->setMarks(edited, c.deletingId());
    m_table->setDeleting(c.deletingId());
    // Table mode writes 0; otherwise the controller's currentCard is stored as it is.
    setProperty("coachingCard", table ? 0 : c.currentCard());
}

void CoachingPage::syncList() {
    m_historyModel->setReflections(m_controller->reflections());
    // Both lists take the new reflections before sync recomputes the visibilities that depend on
    // whether any exist.
    m_table->setReflections(m_controller->reflections());
    sync();
}

void CoachingPage::syncMetrics() {
    m_table->setMetrics(m_controller->domain(), m_controller->customDefs());
    // A visible card re-syncs after the domain or the custom metric definitions change.
    if (m_card->isVisibleTo(this))
        m_card->sync();
}

void CoachingPage::save() {
    // The haptic signal fires before the save, whatever its outcome.
    m_services.haptic(Haptic::Success);
    m_controller->save();
}

void CoachingPage::askDelete(Id id) {
    // Only one delete is handled at a time: while one is pending, another request is ignored
    // without asking.
    if (m_controller->deletingId() != 0)
        return;
    const Texts tr(m_services, kNs);
    QString date;
    // Looks up the entry's date for the dialog title; an id that is not in the list leaves the
    // date empty.
    for (const ReflectionPtr& r : m_controller->reflections())
        if (r->id == id)
            date = r->date;
    dialogs::Confirmation question;
    question.title = tr("page.confirmDeleteTitle", {{QStringLiteral("date"), date}});
    question.text = tr("page.confirmDelete");
    question.confirmLabel = tr("page.deleteEntry");
    question.cancelLabel = tr("page.cancel");
    // remove runs only from the confirm callback, so cancelling leaves the entry in place.
    dialogs::confirm(this, question, this, [this, id] { m_controller->remove(id); });
}

void CoachingPage::retranslate() {
    const Texts tr(m_services, kNs);
    m_header->retranslate();
    m_intro->retranslate();
    m_card->retranslate();
    m_table->retranslate();
    m_historyModel->retranslate();
    m_historyTitle->setText(tr("page.historyTitle"));
    m_history->setAccessibleName(tr("page.historyTitle"));
    m_emptyText->setText(tr("page.emptyState"));
    m_startFirst->setText(tr("page.startFirst"));
    m_startFirst->setAccessibleName(m_startFirst->text());
    sync();
}

void CoachingPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Widths below kNarrowWidth switch the header to its narrow layout.
    m_header->setNarrow(width() < kNarrowWidth);
}

} // namespace taktora

/*
 * Builds and runs the home page: a scrolling centred column with a dashboard card on top, then a
 * body holding the title line, the search, the target-condition banner, a slot for the new-session
 * form, the session list and two empty-state panels. A SessionListModel and a LiveQuery on the
 * "reflections" table both feed refresh(), which decides what is visible. retranslate() resets
 * every text and must run after any state change that alters a label, which is why openForm,
 * closeForm and setImporting call it. "+ New" goes through pressNew: with no reflection it shows
 * TargetHintDialog, whose proceed choice opens the form. Submitting creates a session and
 * navigates to it, and deleting asks for confirmation first.
 */
#include "session/ui/session_list_page.h"

#include "analysis/ui/dashboard_card.h"
#include "app/dialogs.h"
#include "app/services.h"
#include "app/spinner.h"
#include "exchange/ui/data_actions.h"
#include "i18n/catalog.h"
#include "recording/ui/session_style.h"
#include "session/session_list_model.h"
#include "session/ui/date_field.h"
#include "session/ui/session_form.h"
#include "session/ui/session_list_view.h"
#include "session/ui/target_hint_dialog.h"
#include "store/database.h"
#include "store/error.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <vector>

namespace taktora {

namespace {
// Page widths strictly below this stack the title line vertically: 699 is narrow, 700 is wide.
constexpr int kNarrowBelowWidth = 700;
// Handed to centredColumn as the width limit of the content column.
constexpr int kContentMaxWidth = 1100;
} // namespace

// Uses the services' own database; the second constructor lets a caller supply another Database.
SessionListPage::SessionListPage(ShellServices& services, QWidget* parent)
    : SessionListPage(services, services.database(), parent) {}

SessionListPage::SessionListPage(ShellServices& services, Database& db, QWidget* parent)
    : QWidget(parent), m_services(services), m_db(db) {
    setObjectName(QStringLiteral("sessionListPage"));
    // The model must exist before build(), which hands it to SessionListView and wires the search
    // field to it.
    m_model = new SessionListModel(m_db, this);
    build();
    // True while the reflections table has at least one row, recomputed when that table changes.
    // It must exist before the refresh() at the end of the constructor and before any pressNew,
    // since both read result().
    m_anyReflection = std::make_unique<LiveQuery<bool>>(
        m_db, std::set<std::string>{"reflections"},
        [](Database& d, const ChangeSet&) { return d.count("reflections") > 0; });
    // Either source changing ends in the same refresh, so visibility always reflects both the
    // sessions and the reflections.
    connect(m_model, &SessionListModel::summaryChanged, this, [this] { refresh(); });
    connect(m_anyReflection.get(), &LiveQueryBase::updated, this, [this] { refresh(); });
    // Read failures from both sources go to the shell's error report, while a failed rename is
    // only a toast.
    const auto reportError = [this](const QString& message) { m_services.reportError(message); };
    connect(m_model, &SessionListModel::readFailed, this, reportError);
    connect(m_anyReflection.get(), &LiveQueryBase::failed, this, reportError);
    connect(m_model, &SessionListModel::renameFailed, this,
            [this](const QString& message) { m_services.toast(message, ToastKind::Error); });
    // A language switch and a domain change both need every label redone.
    connect(&i18n::Catalog::instance(), &i18n::Catalog::languageChanged, this, [this] { retranslate(); });
    connect(&m_services.events(), &ShellEvents::domainChanged, this, [this] { retranslate(); });
    // retranslate runs before refresh so the panels have their texts before refresh decides which
    // of them show.
    retranslate();
    refresh();
}

SessionListPage::~SessionListPage() {
    // m_dialog is a QPointer, so this is skipped when the dialog has already been destroyed.
    if (m_dialog)
        m_dialog->deleteLater();
}

void SessionListPage::build() {
    // The page's own layout holds only the scroll area, so the page scrolls and the list never
    // does; SessionListView::scrollTo and rowsPerPage rely on this.
    const CentredColumn column = centredColumn(this, QStringLiteral("sessionListContent"), kContentMaxWidth);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(column.scroll);
    QWidget* content = column.content;
    QVBoxLayout* layout = column.layout;
    layout->setContentsMargins(20, 20, 20, 28);
    layout->setSpacing(14);

    m_dashboardSlot = new QWidget(content);
    m_dashboardSlot->setObjectName(QStringLiteral("dashboardSlot"));
    auto* dashboard = new QVBoxLayout(m_dashboardSlot);
    dashboard->setContentsMargins(0, 0, 0, 0);
    dashboard->addWidget(new analysis::DashboardCard(m_services, m_db, m_dashboardSlot));
    layout->addWidget(m_dashboardSlot);

    // The dashboard sits above the body of this page.
    auto* body = new QWidget(content);
    // The stretch added after the body takes the spare height, so the body stays packed under the
    // dashboard.
    layout->addWidget(body);
    layout->addStretch(1);
    // From here on layout and content point at the body, so every following widget lands beneath
    // the dashboard.
    layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    content = body;

    // Title line.
    m_title = textLabel(content, "title", false);
    m_title->setObjectName(QStringLiteral("homeTitle"));
    m_backup = new QPushButton(content);
    m_restore = new QPushButton(content);
    m_import = new QPushButton(content);
    m_new = new QPushButton(content);
    m_new->setProperty("primary", true);
    // Hidden until setRestoring(true) shows it beside the restore button.
    m_restoreSpinner = new Spinner(18, content);
    m_restoreSpinner->hide();
    // Kept as a member so arrangeTitle can switch its direction; the inner button row stays left
    // to right in both arrangements.
    m_titleLine = new QBoxLayout(QBoxLayout::LeftToRight);
    m_titleLine->setSpacing(10);
    m_titleButtons = new QBoxLayout(QBoxLayout::LeftToRight);
    m_titleButtons->setSpacing(8);
    m_titleButtons->addWidget(m_backup);
    m_titleButtons->addWidget(m_restoreSpinner);
    m_titleButtons->addWidget(m_restore);
    m_titleButtons->addWidget(m_import);
    m_titleButtons->addWidget(m_new);
    // Stretch factor 1 gives the title all spare width, which pushes the buttons to the far edge.
    m_titleLine->addWidget(m_title, 1);
    m_titleLine->addLayout(m_titleButtons);
    layout->addLayout(m_titleLine);
    connect(m_new, &QPushButton::clicked, this, &SessionListPage::pressNew);
    connect(m_backup, &QPushButton::clicked, this, [this] { dataActions::backup(m_services, m_db, this); });
    connect(m_restore, &QPushButton::clicked, this, [this] {
        // dataActions calls the callback with true and false around its work; setRestoring shows
        // the spinner meanwhile.
        dataActions::restore(m_services, m_db, this, [this](bool busy) { setRestoring(busy); });
    });
    connect(m_import, &QPushButton::clicked, this, [this] {
        // Same pattern as restore, but setImporting swaps the button label instead of showing a
        // spinner.
        dataActions::import(m_services, m_db, this, [this](bool busy) { setImporting(busy); });
    });

    m_search = new QLineEdit(content);
    m_search->setClearButtonEnabled(true);
    // Every keystroke goes straight to the model's search text; there is no search button.
    connect(m_search, &QLineEdit::textChanged, m_model, &SessionListModel::setSearchText);
    layout->addWidget(m_search);

    auto* bannerFrame = new QFrame(content);
    m_banner = bannerFrame;
    m_banner->setObjectName(QStringLiteral("targetBanner"));
    m_bannerText = textLabel(m_banner, "");
    m_bannerLink = new QToolButton(m_banner);
    m_bannerLink->setObjectName(QStringLiteral("linkButton"));
    m_bannerLink->setCursor(Qt::PointingHandCursor);
    // Goes to the same route as the target dialog's "define first" choice.
    connect(m_bannerLink, &QToolButton::clicked, this,
            [this] { m_services.navigate(QStringLiteral("/coaching")); });
    auto* banner = new QVBoxLayout(m_banner);
    banner->setContentsMargins(14, 10, 14, 10);
    banner->setSpacing(4);
    banner->addWidget(m_bannerText);
    banner->addWidget(m_bannerLink, 0, Qt::AlignLeft);
    layout->addWidget(m_banner);

    // Empty until openForm adds the form, which puts the form between the banner and the list.
    m_formSlot = new QVBoxLayout();
    m_formSlot->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_formSlot);

    m_list = new SessionListView(m_services, m_model, content);
    // A card click opens that session's route; delete is not done here but goes through askDelete
    // for confirmation.
    connect(m_list, &SessionListView::openRequested, this,
            [this](Id id) { m_services.navigate(QStringLiteral("/session/%1").arg(id)); });
    connect(m_list, &SessionListView::deleteRequested, this, &SessionListPage::askDelete);
    layout->addWidget(m_list);

    // Shown when the model has zero rows, including a search that matches nothing; m_emptyState
    // below follows the total count instead.
    m_listEmpty = new QWidget(content);
    auto* listEmpty = new QVBoxLayout(m_listEmpty);
    listEmpty->setContentsMargins(0, 16, 0, 8);
    m_listEmptyText = textLabel(m_listEmpty, "heading");
    m_listEmptyText->setObjectName(QStringLiteral("listEmptyText"));
    m_listEmptyHint = textLabel(m_listEmpty, "muted");
    m_listEmptyText->setAlignment(Qt::AlignCenter);
    m_listEmptyHint->setAlignment(Qt::AlignCenter);
    listEmpty->addWidget(m_listEmptyText);
    listEmpty->addWidget(m_listEmptyHint);
    layout->addWidget(m_listEmpty);

    auto* emptyState = new QFrame(content);
    emptyState->setObjectName(QStringLiteral("sessionPanel"));
    m_emptyState = emptyState;
    auto* empty = new QVBoxLayout(m_emptyState);
    empty->setContentsMargins(24, 28, 24, 28);
    empty->setSpacing(8);
    m_emptyTitle = textLabel(m_emptyState, "cardTitle");
    m_emptySubtitle = textLabel(m_emptyState, "muted");
    m_emptyTitle->setAlignment(Qt::AlignCenter);
    m_emptySubtitle->setAlignment(Qt::AlignCenter);
    m_getStarted = new QPushButton(m_emptyState);
    m_getStarted->setProperty("primary", true);
    connect(m_getStarted, &QPushButton::clicked, this, [this] { m_services.openOnboarding(); });
    empty->addWidget(m_emptyTitle);
    empty->addWidget(m_emptySubtitle);
    empty->addSpacing(6);
    empty->addWidget(m_getStarted, 0, Qt::AlignHCenter);
    layout->addWidget(m_emptyState);

    // Sets the tab chain for the page without a form; openForm sets it again.
    orderTabs();
}

void SessionListPage::retranslate() {
    // Texts come from two catalog namespaces: page texts from "session", shared button texts from
    // "common".
    const Texts tr(m_services, QStringLiteral("session"));
    const Texts common(m_services, QStringLiteral("common"));
    m_title->setText(tr("home.title"));
    m_list->setAccessibleName(tr("home.title"));
    m_backup->setText(common("actions.backup"));
    m_restore->setText(common("actions.restore"));
    // The labels of the import and new buttons depend on state, so every caller that changes
    // m_importing or m_form has to call retranslate again.
    m_import->setText(m_importing ? tr("home.importing") : common("actions.import"));
    m_new->setText(m_form ? common("actions.cancel") : tr("home.newSession"));
    // Accessible names copy the visible text, so they follow both the language and the state
    // labels.
    for (QPushButton* b : {m_backup, m_restore, m_import, m_new})
        b->setAccessibleName(b->text());
    m_search->setPlaceholderText(tr("home.searchPlaceholder"));
    m_search->setAccessibleName(tr("home.searchPlaceholder"));
    m_bannerText->setText(tr("targetHint.banner"));
    // The arrow appears only in the visible text; the accessible name leaves it out.
    m_bannerLink->setText(tr("targetHint.goToCoaching") + QStringLiteral(" →"));
    m_bannerLink->setAccessibleName(tr("targetHint.goToCoaching"));
    // The empty-list texts depend on the language too, so they are rebuilt here as well as in
    // refresh.
    showListEmpty();
    m_emptyTitle->setText(tr("home.emptyTitle"));
    m_emptySubtitle->setText(tr("home.emptySubtitle"));
    m_getStarted->setText(tr("home.emptyAction"));
    m_getStarted->setAccessibleName(m_getStarted->text());
    // Repaints the cards so delegate-drawn text picks up the new language.
    m_list->viewport()->update();
}

void SessionListPage::showListEmpty() {
    const Texts tr(m_services, QStringLiteral("session"));
    // A search that hides every session says so; the empty-store texts would send the user astray.
    const bool noMatch = m_model->nothingMatches();
    // For a search "abc" that matches nothing, the heading is list.noMatch with search=abc and the
    // hint is hidden; otherwise list.empty is shown with the hint.
    m_listEmptyText->setText(noMatch ? tr("list.noMatch", {{QStringLiteral("search"), m_model->searchText()}})
                                     : tr("list.empty"));
    m_listEmptyHint->setText(tr("list.emptyHint"));
    m_listEmptyHint->setVisible(!noMatch);
    // Depends only on the current row count; the texts above are set even while the panel is
    // hidden.
    m_listEmpty->setVisible(m_model->rowCount() == 0);
}

void SessionListPage::refresh() {
    // Whether search is offered is up to the model.
    m_search->setVisible(m_model->searchOffered());
    showListEmpty();
    // The get-started panel appears only when the store holds no sessions at all, whatever the
    // search.
    m_emptyState->setVisible(m_model->totalCount() == 0);
    // The tip stays visible until the first reflection exists.
    m_banner->setVisible(!m_anyReflection->result());
}

void SessionListPage::pressNew() {
    // A second press acts as Cancel, matching the label retranslate gives the button while the
    // form is open.
    if (m_form) {
        closeForm();
        return;
    }
    if (!m_anyReflection->result()) {
        // Ignores the press while a dialog is already showing, so repeated presses never stack
        // dialogs.
        if (m_dialog && m_dialog->isVisible())
            return;
        // Each new dialog replaces m_dialog; "define first" goes to coaching, "proceed" opens the
        // form.
        m_dialog = new TargetHintDialog(m_services, this);
        connect(m_dialog, &TargetHintDialog::defineFirstChosen, this,
                [this] { m_services.navigate(QStringLiteral("/coaching")); });
        connect(m_dialog, &TargetHintDialog::proceedChosen, this, &SessionListPage::openForm);
        return;
    }
    openForm();
}

void SessionListPage::openForm() {
    // Guards against a second form, for example from the dialog's proceed after the form was
    // already opened.
    if (m_form)
        return;
    m_form = new SessionForm(m_services, SessionForm::Mode::New, {}, false, this);
    connect(m_form, &SessionForm::submitted, this, &SessionListPage::submitNewSession);
    connect(m_form, &SessionForm::cancelled, this, &SessionListPage::closeForm);
    m_formSlot->addWidget(m_form);
    // Rebuilds the tab chain so the form's fields sit between the banner link and the list.
    orderTabs();
    m_form->processEdit()->setFocus();
    // Turns the "+ New" label into Cancel.
    retranslate();
}

void SessionListPage::orderTabs() {
    // Top to bottom as the page shows them; the form comes and goes between the tip and the list.
    std::vector<QWidget*> chain{m_backup, m_restore, m_import, m_new, m_search, m_bannerLink};
    if (m_form) {
        for (QWidget* w :
             {static_cast<QWidget*>(m_form->processEdit()), static_cast<QWidget*>(m_form->dateField()),
              static_cast<QWidget*>(m_form->employeeEdit()), static_cast<QWidget*>(m_form->coachEdit()),
              static_cast<QWidget*>(m_form->cancelButton()), static_cast<QWidget*>(m_form->submitButton())})
            if (w)
                chain.push_back(w);
    }
    chain.push_back(m_list);
    chain.push_back(m_getStarted);
    for (size_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

void SessionListPage::closeForm() {
    if (!m_form)
        return;
    // Hides at once but deletes later, because this can run inside the form's own cancelled
    // signal.
    m_form->hide();
    m_form->deleteLater();
    // Cleared by hand so the retranslate below already sees the form as closed and shows "+ New"
    // again.
    m_form = nullptr;
    retranslate();
    // Focus goes back to the button that opened the form.
    m_new->setFocus();
}

void SessionListPage::submitNewSession(const NewSession& fields) {
    // On failure busy is cleared and the form stays open with its fields; on success busy is left
    // set and navigation follows.
    m_form->setBusy(true);
    Id id = 0;
    try {
        id = taktora::createSession(m_db, fields);
    } catch (const Error& e) {
        m_form->setBusy(false);
        m_services.toast(e.message(), ToastKind::Error);
        return;
    }
    m_services.navigate(QStringLiteral("/session/%1").arg(id));
}

void SessionListPage::askDelete(Id id) {
    // An id no longer in the model, for example already deleted, leads to no dialog.
    const QModelIndex index = m_model->indexOfId(id);
    if (!index.isValid())
        return;
    const Texts common(m_services, QStringLiteral("common"));
    dialogs::Confirmation question;
    question.text =
        common("confirm.deleteSession", {{QStringLiteral("name"), m_model->session(index.row()).prozess}});
    question.confirmLabel = common("actions.delete");
    question.cancelLabel = common("actions.cancel");
    // Deletion runs only on confirmation; a store error becomes a toast and the list is left as it
    // was.
    dialogs::confirm(this, question, this, [this, id] {
        try {
            deleteSession(m_db, id);
        } catch (const Error& e) {
            m_services.toast(e.message(), ToastKind::Error);
        }
    });
}

void SessionListPage::setRestoring(bool busy) {
    m_restoring = busy;
    // Disabling the button blocks a second restore while one runs.
    m_restore->setEnabled(!busy);
    m_restoreSpinner->setVisible(busy);
    // repaint paints at once, so the disabled state shows even if work follows before the event
    // loop runs again.
    m_restore->repaint();
}

void SessionListPage::setImporting(bool busy) {
    m_importing = busy;
    m_import->setEnabled(!busy);
    // retranslate swaps the label to the importing text and back.
    retranslate();
    m_import->repaint();
}

void SessionListPage::arrangeTitle(bool narrow) {
    // m_narrow starts at -1, so the first call always sets the direction; later calls with an
    // unchanged value do nothing.
    if (static_cast<int>(narrow) == m_narrow)
        return;
    m_narrow = narrow;
    m_titleLine->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

void SessionListPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The base handler runs first; then, for example, a width of 650 stacks the title above the
    // buttons.
    arrangeTitle(event->size().width() < kNarrowBelowWidth);
}

} // namespace taktora

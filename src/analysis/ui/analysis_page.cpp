/*
 * Builds the analysis page's fixed widgets and keeps them in step with its AnalysisController. A
 * change of edit mode refreshes at once, while data and arrangement changes are gathered into one
 * queued refresh. The picker, the recording menu, the edit toggle, the new-chart button and the
 * keys only forward user input to the controller. Each data change bumps a version counter, so
 * cards get new input only when that version moves. Texts are rebuilt when the language or the
 * domain changes. The grid is laid out again on a resize only when the number of columns changes.
 */
#include "analysis/ui/analysis_page.h"

#include "analysis/recordings.h"
#include "analysis/ui/chart_dialog.h"
#include "analysis/ui/embedded_section.h"
#include "analysis/ui/methods_section.h"
#include "analysis/ui/section_card.h"
#include "app/breakpoints.h"
#include "app/flow_layout.h"
#include "app/services.h"
#include "app/theme.h"
#include "app/undo_buttons.h"
#include "i18n/catalog.h"
#include "recording/statistics.h"
#include "recording/ui/session_style.h"
#include "workflow/ui/workflow_section.h"

#include <QActionGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace taktora::analysis {
namespace {
// Maximum width handed to centredColumn for the page's content column.
constexpr int kMaxWidth = 1200;
} // namespace

// Delegates to the full constructor with the services' own database.
AnalysisPage::AnalysisPage(ShellServices& services, QWidget* parent)
    : AnalysisPage(services, services.database(), parent) {}

AnalysisPage::AnalysisPage(ShellServices& services, Database& db, QWidget* parent)
    : QWidget(parent), m_services(services), m_db(db),
      m_controller(new AnalysisController(db, services.preferences(), this)) {
    setObjectName(QStringLiteral("analysisPage"));
    // The widgets exist before anything can refresh them. The factories are set before the
    // controller's signals are connected, so setOffered there reaches no page slot.
    build();
    setSectionFactory(
        section::kWorkflow, [this](ShellServices& shell, QWidget* parentWidget) -> SectionContent* {
            return new EmbeddedSection(new workflow::WorkflowSection(shell, m_db), parentWidget);
        });
    setSectionFactory(section::kMethods, [](ShellServices& shell, QWidget* parentWidget) -> SectionContent* {
        return new MethodsSection(shell, parentWidget);
    });
    connect(m_controller, &AnalysisController::sessionsChanged, this, &AnalysisPage::refreshPicker);
    connect(m_controller, &AnalysisController::dataChanged, this, [this] {
        // The bumped version makes feed hand every drawn card fresh input on the next refresh.
        ++m_dataVersion;
        scheduleRefresh();
    });
    // Arrangement changes are queued and merged with data changes, while a change of edit mode
    // refreshes immediately.
    connect(m_controller, &AnalysisController::arrangementChanged, this, &AnalysisPage::scheduleRefresh);
    connect(m_controller, &AnalysisController::editModeChanged, this, &AnalysisPage::refresh);
    connect(m_controller, &AnalysisController::queryFailed, this,
            [this](const QString& message) { m_services.reportError(message); });
    connect(m_controller, &AnalysisController::writeFailed, this, &AnalysisPage::showSaveError);
    connect(&m_controller->history(), &EditHistory::failed, this, [this](const QString& error) {
        m_services.toast(Texts(m_services, QStringLiteral("session"))("analysis.undo.failed",
                                                                      {{QStringLiteral("error"), error}}),
                         ToastKind::Error);
    });
    connect(&i18n::Catalog::instance(), &i18n::Catalog::languageChanged, this, &AnalysisPage::retranslate);
    connect(&services.events(), &ShellEvents::domainChanged, this, &AnalysisPage::retranslate);
    // retranslate also fills the picker and runs the first full refresh.
    retranslate();
}

AnalysisPage::~AnalysisPage() = default;

void AnalysisPage::build() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    const CentredColumn column = centredColumn(this, QStringLiteral("analysisScroll"), kMaxWidth);
    outer->addWidget(column.scroll);
    m_content = column.content;
    QVBoxLayout* layout = column.layout;
    layout->setContentsMargins(16, 16, 16, 24);
    layout->setSpacing(12);

    m_pickerRow = new QWidget(m_content);
    auto* picker = new QHBoxLayout(m_pickerRow);
    picker->setContentsMargins(0, 0, 0, 0);
    m_pickerLabel = textLabel(m_pickerRow, "heading", false);
    m_picker = new QComboBox(m_pickerRow);
    m_picker->setObjectName(QStringLiteral("recordingPicker"));
    // The combo box sizes itself to about 16 characters, not to its longest recording name.
    m_picker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_picker->setMinimumContentsLength(16);
    // Links the label to the picker, so the label's mnemonic and accessibility point at the combo
    // box.
    m_pickerLabel->setBuddy(m_picker);
    picker->addWidget(m_pickerLabel);
    picker->addWidget(m_picker, 1);
    layout->addWidget(m_pickerRow);
    // activated fires only on a user choice, so the programmatic index changes in refreshPicker
    // and refreshTop never call chooseSession.
    connect(m_picker, &QComboBox::activated, this,
            [this](int index) { m_controller->chooseSession(m_picker->itemData(index).toLongLong()); });

    m_noMeasurements = textLabel(m_content, "muted");
    m_noMeasurements->setObjectName(QStringLiteral("noMeasurements"));
    layout->addWidget(m_noMeasurements);

    auto* tools = new QHBoxLayout;
    tools->setSpacing(8);
    m_recordingChoice = new QPushButton(m_content);
    m_recordingChoice->setObjectName(QStringLiteral("recordingChoice"));
    // The menu is cleared and refilled on every refreshTop, with one checkable entry per
    // recording.
    m_recordingMenu = new QMenu(m_recordingChoice);
    m_recordingChoice->setMenu(m_recordingMenu);
    tools->addWidget(m_recordingChoice);
    tools->addStretch(1);
    m_undo =
        new UndoButtons(m_services, QStringLiteral("session"), QStringLiteral("analysis.undo."), m_content);
    // The buttons act on the controller's history, which the waste and value panels also join.
    m_undo->setHistory(&m_controller->history());
    tools->addWidget(m_undo);
    m_newChart = new QPushButton(m_content);
    m_newChart->setObjectName(QStringLiteral("newChartButton"));
    m_editToggle = new QPushButton(m_content);
    m_editToggle->setObjectName(QStringLiteral("editToggle"));
    m_editToggle->setCheckable(true);
    tools->addWidget(m_newChart);
    tools->addWidget(m_editToggle);
    layout->addLayout(tools);
    connect(m_newChart, &QPushButton::clicked, this, [this] { openChartDialog(); });
    connect(m_editToggle, &QPushButton::clicked, this,
            [this] { m_controller->setEditMode(!m_controller->editMode()); });

    m_archivedLine = textLabel(m_content, "warning");
    m_archivedLine->setObjectName(QStringLiteral("archivedLine"));
    layout->addWidget(m_archivedLine);

    m_hiddenRow = new QWidget(m_content);
    m_hiddenRow->setObjectName(QStringLiteral("hiddenSections"));
    // The layout belongs to m_hiddenRow and is reached later through its layout().
    new FlowLayout(m_hiddenRow, 8, 8);
    layout->addWidget(m_hiddenRow);

    m_grid = new QWidget(m_content);
    m_grid->setObjectName(QStringLiteral("sectionGrid"));
    m_gridLayout = new QGridLayout(m_grid);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_gridLayout->setSpacing(12);
    m_gridLayout->setColumnStretch(0, 1);
    // Both columns share the width equally; relayout drops the second column's stretch on narrow
    // pages.
    m_gridLayout->setColumnStretch(1, 1);
    layout->addWidget(m_grid);

    // Empty-state block; relayout shows it only when there are no sessions and no drawn sections.
    m_noSessions = new QWidget(m_content);
    auto* empty = new QVBoxLayout(m_noSessions);
    empty->setContentsMargins(0, 24, 0, 0);
    m_noSessionsTitle = textLabel(m_noSessions, "cardTitle");
    m_noSessionsTitle->setAlignment(Qt::AlignCenter);
    m_createFirst = textLabel(m_noSessions, "muted");
    m_createFirst->setAlignment(Qt::AlignCenter);
    empty->addWidget(m_noSessionsTitle);
    empty->addWidget(m_createFirst);
    layout->addWidget(m_noSessions);
    layout->addStretch(1);
}

void AnalysisPage::setSectionFactory(const QString& id, SectionFactory factory) {
    // Inserting a factory for the same id again replaces the earlier one.
    m_factories.insert(id, std::move(factory));
    // Starts from every built-in section and removes workflow and methods while they have no
    // factory, so the controller is never offered a section the page cannot build. Example: once
    // only the workflow factory is set, methods stays removed.
    QSet<QString> offered(builtInSections().begin(), builtInSections().end());
    for (const QString& later : {section::kWorkflow, section::kMethods})
        if (!m_factories.contains(later))
            offered.remove(later);
    m_controller->setOffered(offered);
}

void AnalysisPage::retranslate() {
    const Texts tr(m_services, QStringLiteral("session"));
    m_pickerLabel->setText(tr("analysis.session"));
    m_picker->setAccessibleName(tr("analysis.session"));
    m_noMeasurements->setText(tr("analysis.noMeasurements"));
    m_newChart->setText(tr("analysis.newChart"));
    m_newChart->setAccessibleName(tr("analysis.newChart"));
    m_noSessionsTitle->setText(tr("analysis.noSessions"));
    m_createFirst->setText(tr("analysis.createFirst"));
    m_grid->setAccessibleName(tr("analysis.sectionsLabel"));
    // Card titles follow the language too, while chart cards keep their configuration's name.
    for (SectionCard* card : std::as_const(m_cards))
        card->setTitle(titleOf(card->id()));
    refreshPicker();
    refresh();
}

void AnalysisPage::refreshPicker() {
    const QString unnamed = Texts(m_services, QStringLiteral("session"))("card.noName");
    // Blocks the combo box's signals while it is cleared and refilled.
    QSignalBlocker block(m_picker);
    m_picker->clear();
    for (const Session& s : m_controller->sessions())
        m_picker->addItem(recordingChoiceLabel(s, unnamed), QVariant::fromValue<qlonglong>(s.id));
    // A chosen id missing from the list gives index -1, which leaves the picker with no selection.
    m_picker->setCurrentIndex(
        m_picker->findData(QVariant::fromValue<qlonglong>(m_controller->chosenSessionId())));
}

void AnalysisPage::scheduleRefresh() {
    // Signals that arrive before the queued call runs merge into that one refresh.
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A direct refresh in the meantime has already cleared the flag, so this queued call
            // then does nothing.
            if (m_refreshPending)
                refresh();
        },
        Qt::QueuedConnection);
}

void AnalysisPage::refresh() {
    // The flag is cleared first, so a signal raised during this refresh can queue another one.
    m_refreshPending = false;
    refreshTop();
    relayout();
}

QString AnalysisPage::recordingNameOf(int recording) const {
    const Session* session = m_controller->chosenSession();
    // The fallback name counts recordings from 1, so recording 0 is named with index 1.
    const QString fallback = Texts(m_services, QStringLiteral("session"))(
        "analysis.recording", {{QStringLiteral("index"), recording + 1}});
    return analysis::recordingName(session ? session->recordingNames : std::nullopt, recording, fallback);
}

void AnalysisPage::refreshTop() {
    const Texts tr(m_services, QStringLiteral("session"));
    const bool any = !m_controller->sessions().empty();
    const bool chosen = m_controller->chosenSession() != nullptr;
    m_pickerRow->setVisible(any);
    // The note needs a chosen session that has no data.
    m_noMeasurements->setVisible(any && chosen && !m_controller->chosenHasData());
    // Moves the picker only when the shown item differs from the controller's choice, without
    // rebuilding the list.
    if (m_picker->currentData().toLongLong() != m_controller->chosenSessionId())
        m_picker->setCurrentIndex(
            m_picker->findData(QVariant::fromValue<qlonglong>(m_controller->chosenSessionId())));

    const int archives = m_controller->archiveCount();
    const int chosenRecording = m_controller->chosenRecording();
    const bool archived = chosenRecording != kCurrentRecording;
    const QString chosenName = archived ? recordingNameOf(chosenRecording) : tr("analysis.currentRecording");
    // The recording choice is shown only when archives exist; without them only the current
    // recording is left.
    m_recordingChoice->setVisible(archives > 0);
    m_recordingChoice->setText(chosenName);
    m_recordingChoice->setAccessibleName(
        tr("analysis.chooseRecording", {{QStringLiteral("name"), chosenName}}));
    setStyleFlag(m_recordingChoice, "archived", archived);
    m_recordingMenu->clear();
    auto* group = new QActionGroup(m_recordingMenu);
    // Entries 0 to archives-1 are the archives, and the last pass, where r equals archives, stands
    // for the current recording. Example: two archives give the entries 0, 1 and the current
    // recording.
    for (int r = 0; r <= archives; ++r) {
        const int recording = r < archives ? r : kCurrentRecording;
        QAction* action =
            m_recordingMenu->addAction(r < archives ? recordingNameOf(r) : tr("analysis.currentRecording"));
        action->setCheckable(true);
        action->setChecked(recording == chosenRecording);
        // The group makes the entries exclusive, so only one is checked at a time.
        group->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, recording] { m_controller->chooseRecording(recording); });
    }
    m_archivedLine->setVisible(archived);
    m_archivedLine->setText(chosenName + QStringLiteral(" — ") + tr("analysis.archived"));

    const bool editing = m_controller->editMode();
    m_editToggle->setChecked(editing);
    m_editToggle->setText(editing ? tr("analysis.done") : tr("analysis.editOrder"));
    m_editToggle->setAccessibleName(m_editToggle->text());
    // A new chart needs a chosen session to belong to.
    m_newChart->setEnabled(chosen);
}

void AnalysisPage::openChartDialog(const std::optional<ChartConfig>& existing) {
    const Id session = m_controller->chosenSessionId();
    // Without a chosen session there is nothing to attach a chart to.
    if (session == 0)
        return;
    auto* dialog =
        new ChartDialog(m_db, session, existing, int(m_controller->chartConfigs().size()),
                        m_controller->linkedCalcState().has_value(), this,
                        [this](const QString& key, const QString& ns) { return m_services.tr(key, {}, ns); });
    // The dialog deletes itself on close, and open() shows it window-modal without blocking this
    // call.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void AnalysisPage::showSaveError(const QString& error) {
    m_services.toast(Texts(m_services, QStringLiteral("session"))("analysis.saveFailed",
                                                                  {{QStringLiteral("error"), error}}),
                     ToastKind::Error);
}

void AnalysisPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only a switch between one and two columns needs a new layout; other resizes leave the grid
    // alone.
    if (columns() != m_columns)
        relayout();
}

void AnalysisPage::keyPressEvent(QKeyEvent* event) {
    // Undo and redo keys are offered to the undo buttons before anything else.
    if (m_undo->handleKey(event))
        return;
    // Escape cancels a drag in progress and, only when no drag runs, leaves edit mode; one press
    // does only one of these.
    if (event->key() == Qt::Key_Escape && (!m_dragged.isEmpty() || m_controller->editMode())) {
        if (!m_dragged.isEmpty())
            onDragEnded({}, false);
        else
            m_controller->setEditMode(false);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

int AnalysisPage::columns() const {
    // Widths below kNarrowWidth stack the sections in one column.
    return width() < kNarrowWidth ? 1 : 2;
}

} // namespace taktora::analysis

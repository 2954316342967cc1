/*
 * Builds the recording screen and keeps it in step with a RecordingController. The screen holds
 * the recorder panel with its step and cycle counters, a toolbar with cycle and recording
 * selectors, and the step rows. Below those come the add-step line, the reset buttons, the
 * templates, the cycle results and the analysis table. The controller holds the session's data:
 * the view forwards user actions to it and redraws everything in refresh whenever it emits
 * changed. refresh collects the display names once and then updates each section from the
 * controller's counts, selected cycle and archive state. Language and domain changes retranslate
 * every text and then refresh, and width changes switch the toolbar's direction and the measure
 * controls.
 */
#include "recording/ui/recording_view.h"

#include "app/breakpoints.h"
#include "i18n/catalog.h"
#include "recording/duration_format.h"
#include "recording/recording_controller.h"
#include "recording/recording_cursor.h"
#include "recording/step_names.h"
#include "recording/time_marks.h"
#include "recording/ui/counter_box.h"
#include "recording/ui/cycle_results_table.h"
#include "recording/ui/cycle_selector.h"
#include "recording/ui/pedal_keys.h"
#include "recording/ui/recorder_panel.h"
#include "recording/ui/recording_selector.h"
#include "recording/ui/session_style.h"
#include "recording/ui/step_row.h"
#include "recording/ui/step_row_list.h"
#include "recording/ui/summary_table.h"
#include "recording/ui/template_section.h"
#include "recording/work_measurement.h"
#include "store/database.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

namespace taktora {

namespace {
// Below this width the selector row stacks.
constexpr int kStackedToolbarWidth = 700;
} // namespace

// Delegates to the full constructor with the services' database and no shared step query or edit
// history.
RecordingView::RecordingView(ShellServices& services, Id sessionId, QWidget* parent)
    : RecordingView(services, services.database(), sessionId, parent) {}

RecordingView::RecordingView(ShellServices& services, Database& db, Id sessionId, QWidget* parent,
                             std::shared_ptr<LiveQuery<StepList>> steps, StepEditHistory* history)
    : QWidget(parent), m_services(services), m_tr(services, QStringLiteral("recording")) {
    setObjectName(QStringLiteral("recordingView"));
    // The controller must exist before build, which wires counters, rows and the summary to it and
    // reads its steps. As a child of this view it is deleted with it.
    m_controller =
        new RecordingController(db, sessionId, services.recordingCursor(), std::move(steps), this, history);
    // The two callbacks give default step names and recording names by number through this view's
    // catalog, so the controller's names follow the language.
    m_controller->setTexts({[this](int nr) {
                                return m_tr("times.stepDefault", {{QStringLiteral("nr"), nr}});
                            },
                            [this](int nr) {
                                return m_tr("view.recordingName", {{QStringLiteral("nr"), nr}});
                            }});
    build();
    // This is connected after build, so a change signal never reaches refresh before the widgets
    // exist.
    connect(m_controller, &RecordingController::changed, this, &RecordingView::refresh);
    connect(m_controller, &RecordingController::errorOccurred, this,
            [this](const QString& message) { m_services.toast(message, ToastKind::Error); });
    connect(m_controller, &RecordingController::queryFailed, this,
            [this](const QString& message) { m_services.reportError(message); });
    connect(m_controller, &RecordingController::stepTimeNotStored, this,
            [this](int step, int cycle, double ms, const QString& message) {
                m_services.toast(m_tr("view.saveTimeFailed", {{QStringLiteral("step"), step + 1},
                                                              {QStringLiteral("cycle"), cycle + 1},
                                                              {QStringLiteral("time"), formatSeconds(ms)},
                                                              {QStringLiteral("message"), message}}),
                                 ToastKind::Error);
            });
    connect(m_controller, &RecordingController::measuringTick, this, [this](Id id, double ms) {
        // Live times go straight to the measured row without a full refresh; refreshRows skips
        // that row so the live text is not overwritten.
        if (StepRow* row = m_rows->rowFor(id))
            row->setTimeText(formatSeconds(ms));
    });
    connect(m_controller, &RecordingController::runStepDeleted, this, [this] {
        // The panel's totals of the finished run would still count the deleted step.
        if (m_panel->recorder().isDone())
            m_panel->resetClock();
    });
    connect(&i18n::Catalog::instance(), &i18n::Catalog::languageChanged, this, &RecordingView::retranslate);
    connect(&services.events(), &ShellEvents::domainChanged, this, &RecordingView::retranslate);

    // The pedal callbacks call into m_panel, which build has already created.
    m_pedal = new PedalKeys(
        this, [this] { m_panel->tap(); }, [this] { m_panel->togglePause(); }, this);
    // retranslate ends in refresh, so every widget gets its first content here.
    retranslate();
}

RecordingView::~RecordingView() = default;

void RecordingView::build() {
    m_panel = new RecorderPanel(m_services, this);
    m_stepCounter = new CounterBox;
    m_cycleCounter = new CounterBox;
    // The counters sit left and right of GO while idle, and the panel takes ownership of them.
    m_panel->setHostRegions(m_stepCounter, m_cycleCounter);
    RecordingController* c = m_controller;
    // Each counter button moves the controller's count by one. refreshRecorder enables or disables
    // these buttons from the same limits.
    connect(m_stepCounter, &CounterBox::decreaseRequested, c, [c] { c->changeStepCount(-1); });
    connect(m_stepCounter, &CounterBox::increaseRequested, c, [c] { c->changeStepCount(1); });
    connect(m_cycleCounter, &CounterBox::decreaseRequested, c, [c] { c->changeCycleCount(-1); });
    connect(m_cycleCounter, &CounterBox::increaseRequested, c, [c] { c->changeCycleCount(1); });
    connectRecorder();

    m_cycleSelector = new CycleSelector(this);
    connect(m_cycleSelector, &CycleSelector::cycleChosen, this, [this](int cycle) {
        m_services.haptic(Haptic::Light);
        m_controller->chooseCycle(cycle);
    });
    connect(m_cycleSelector, &CycleSelector::addRequested, this, [this] {
        // Cycles cannot be added while an archive is on display; refreshSelectors also disables
        // the add button then.
        if (m_controller->showsArchive())
            return;
        m_services.haptic(Haptic::Medium);
        m_controller->addCycle();
    });
    m_recordingSelector = new RecordingSelector(this);
    connect(m_recordingSelector, &RecordingSelector::recordingChosen, c, &RecordingController::showRecording);
    connect(m_recordingSelector, &RecordingSelector::renameRequested, this, &RecordingView::renameRecording);
    m_stepsCount = new QLabel(this);
    m_stepsCount->setTextFormat(Qt::PlainText);
    m_stepsCount->setObjectName(QStringLiteral("muted"));

    auto* right = new QHBoxLayout;
    right->setSpacing(12);
    right->addStretch(1);
    right->addWidget(m_recordingSelector);
    right->addWidget(m_stepsCount);
    right->addWidget(buildUndoControls());
    // A QBoxLayout is used instead of a fixed horizontal layout, so updateLayoutMode can turn it
    // vertical on narrow widths.
    m_toolbar = new QBoxLayout(QBoxLayout::LeftToRight);
    m_toolbar->setSpacing(12);
    m_toolbar->addWidget(m_cycleSelector, 1);
    m_toolbar->addLayout(right);

    m_rows = new StepRowList(m_services, this);
    // Anchoring at redo places the rows after undo and redo in tab order.
    m_rows->setTabAnchor(m_redo);
    // A drop is allowed only where the controller accepts moving the dragged step onto the target.
    m_rows->setDropRule([c](Id dragged, Id target) { return c->canMoveStep(dragged, target); });
    connect(m_rows, &StepRowList::rowAdded, this, &RecordingView::connectRow);
    connect(m_rows, &StepRowList::dropped, c, &RecordingController::moveStep);
    // The rows there are now, built here: Tab reaches them after the recording selector.
    m_rows->setSteps(c->steps());

    m_addLine = new QWidget(this);
    m_addField = new QLineEdit(m_addLine);
    m_addField->setMinimumHeight(40);
    m_addButton = new QPushButton(QStringLiteral("+"), m_addLine);
    m_addButton->setProperty("primary", true);
    m_addButton->setFixedSize(44, 40);
    m_addButton->setObjectName(QStringLiteral("addStepButton"));
    auto* addLayout = new QHBoxLayout(m_addLine);
    addLayout->setContentsMargins(0, 0, 0, 0);
    addLayout->setSpacing(8);
    addLayout->addWidget(m_addField, 1);
    addLayout->addWidget(m_addButton);
    // Enter in the field and the + button both go through addStepFromField.
    connect(m_addField, &QLineEdit::returnPressed, this, &RecordingView::addStepFromField);
    connect(m_addButton, &QPushButton::clicked, this, &RecordingView::addStepFromField);

    m_resetLine = new QWidget(this);
    m_resetClock = new QPushButton(m_resetLine);
    m_resetAll = new QPushButton(m_resetLine);
    m_saveTemplate = new QPushButton(m_resetLine);
    m_saveTemplate->setObjectName(QStringLiteral("saveTemplateButton"));
    auto* resetLayout = new QHBoxLayout(m_resetLine);
    resetLayout->setContentsMargins(0, 0, 0, 0);
    resetLayout->setSpacing(8);
    resetLayout->addWidget(m_saveTemplate);
    resetLayout->addStretch(1);
    resetLayout->addWidget(m_resetClock);
    resetLayout->addWidget(m_resetAll);
    connect(m_resetClock, &QPushButton::clicked, this, &RecordingView::resetClock);
    connect(m_resetAll, &QPushButton::clicked, this, &RecordingView::resetAll);
    connect(m_saveTemplate, &QPushButton::clicked, this, &RecordingView::saveAsTemplate);
    // Built after the lines above it, so Tab reaches it in reading order.
    m_templates = new TemplateSection(m_services, m_controller->database(), this);
    m_templates->setExpanded(true);
    connect(m_templates, &TemplateSection::templateChosen, this, &RecordingView::applyTemplate);

    m_cycleResults = new CycleResultsSection(this);
    connectExclusion();

    m_analysis = new QWidget(this);
    m_analysisTitle = new QLabel(m_analysis);
    m_analysisTitle->setTextFormat(Qt::PlainText);
    QFont titleFont = m_analysisTitle->font();
    titleFont.setPixelSize(17);
    titleFont.setWeight(QFont::Bold);
    m_analysisTitle->setFont(titleFont);
    m_summary = new SummaryTable(m_services, m_analysis);
    auto* analysisLayout = new QVBoxLayout(m_analysis);
    analysisLayout->setContentsMargins(0, 8, 0, 0);
    analysisLayout->setSpacing(8);
    analysisLayout->addWidget(m_analysisTitle);
    analysisLayout->addWidget(m_summary);
    // store makes one setter per cost setting, so each summary signal writes its own fixed
    // setting. An empty optional is passed on unchanged.
    auto store = [c](CostSetting setting) {
        return [c, setting](std::optional<double> value) { c->setCostSetting(setting, value); };
    };
    connect(m_summary, &SummaryTable::annualSalaryChanged, c, store(CostSetting::AnnualSalary));
    connect(m_summary, &SummaryTable::multiplierChanged, c, store(CostSetting::Multiplier));
    connect(m_summary, &SummaryTable::weeklyHoursChanged, c, store(CostSetting::WeeklyHours));
    connect(m_summary, &SummaryTable::cyclesPerDayChanged, c, store(CostSetting::CyclesPerDay));
    m_summary->setWorkMeasurementAvailable(true);
    connect(m_summary, &SummaryTable::ratingChanged, c, &RecordingController::setStepRating);
    connect(m_summary, &SummaryTable::allowanceChanged, c, &RecordingController::setAllowance);
    connect(m_summary, &SummaryTable::accuracyChanged, c, &RecordingController::setAccuracy);

    // The order in which widgets are added here is their top-to-bottom order on screen.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    layout->addWidget(m_panel);
    layout->addLayout(m_toolbar);
    layout->addWidget(m_rows);
    layout->addWidget(m_addLine);
    layout->addWidget(m_resetLine);
    layout->addWidget(m_templates);
    layout->addWidget(m_cycleResults);
    layout->addWidget(m_analysis);
    layout->addStretch(1);

    // The controls in reading order: the recorder's, the cycles, the recordings, undo and redo, the steps.
    m_cycleSelector->setTabAnchor(m_cycleCounter->increaseButton());
    setTabOrder(m_cycleSelector->addButton(), m_recordingSelector);
    setTabOrder(m_recordingSelector, m_undo);
    setTabOrder(m_undo, m_redo);
}

void RecordingView::setClock(MonotonicClock clock) {
    // Controller and panel use the same clock, so measured step times and recorder taps are on one
    // time base. The controller gets a copy, and the panel gets the moved original.
    m_controller->setClock(clock);
    m_panel->setClock(std::move(clock));
}

bool RecordingView::isRunGoing() const {
    return m_panel->recorder().isRecording();
}

// Every visible text is set again. refresh runs last because the step count text and the selector
// labels are built there from catalog texts.
void RecordingView::retranslate() {
    m_stepCounter->setTitle(m_tr("times.stepsLabel"));
    m_stepCounter->setButtonLabels(m_tr("view.removeStepAria"), m_tr("view.addStepCounterAria"));
    m_cycleCounter->setTitle(m_tr("times.cyclesLabel"));
    m_cycleCounter->setButtonLabels(m_tr("view.fewerCyclesAria"), m_tr("view.moreCyclesAria"));
    m_cycleSelector->setTexts(m_tr("cycleSelector.selectCycleAria"), m_tr("cycleSelector.addCycleAria"),
                              m_tr("cycleSelector.addCycleTitle"));
    m_addField->setPlaceholderText(m_tr("times.addStepPlaceholder"));
    m_addField->setAccessibleName(m_tr("times.addStepPlaceholder"));
    m_addButton->setAccessibleName(m_tr("view.addStepAria"));
    m_addButton->setToolTip(m_tr("view.addStepAria"));
    m_resetClock->setText(m_tr("times.resetClock"));
    m_resetClock->setAccessibleName(m_resetClock->text());
    m_resetAll->setText(m_tr("times.resetAll"));
    m_resetAll->setAccessibleName(m_resetAll->text());
    m_saveTemplate->setText(m_tr("view.saveAsTemplate"));
    m_saveTemplate->setAccessibleName(m_saveTemplate->text());
    m_templates->retranslate();
    m_cycleResults->retranslate(m_tr("times.cycleResults"), m_tr("times.cycleColumn"),
                                m_tr("times.totalColumn"));
    retranslateExclusion();
    m_analysisTitle->setText(m_tr("view.table"));
    m_rows->retranslate();
    retranslateUndo();
    refresh();
}

void RecordingView::refresh() {
    const RecordingController& c = *m_controller;
    const StepList& list = c.steps();
    const int stepCount = int(list.size());
    const int shownCurrent = c.cyclesShownCurrent();
    const int shown = c.cyclesShown();

    // The names are built first, because refreshRecorder and refreshResults both read m_stepNames.
    m_stepNames.clear();
    m_stepNames.reserve(stepCount);
    for (const auto& s : list)
        m_stepNames.append(displayStepName(s->name));
    refreshRecorder(stepCount, shownCurrent);
    refreshSelectors(shown);
    m_stepsCount->setText(m_tr("view.stepsCount", {{QStringLiteral("current"), stepCount},
                                                   {QStringLiteral("max"), RecordingController::kMaxSteps}}));
    refreshRows();
    // The add line disappears once kMaxSteps steps exist, and the reset line appears only when
    // there are steps.
    m_addLine->setVisible(stepCount < RecordingController::kMaxSteps);
    m_resetLine->setVisible(stepCount > 0);
    m_resetClock->setVisible(c.counts().hasCurrentTimes);
    m_resetAll->setVisible(c.counts().hasCurrentTimes);
    m_templates->setToggleEnabled(c.canChangeSteps());
    refreshResults();
    refreshUndo();
    // The analysis is shown and filled only when at least one recording exists.
    m_analysis->setVisible(c.counts().recordingCount > 0);
    if (c.counts().recordingCount > 0)
        refreshAnalysis(shown);
}

void RecordingView::refreshRecorder(int stepCount, int shownCurrent) {
    const RecordingController& c = *m_controller;
    // The plan only changes between runs.
    if (!m_panel->recorder().isRecording())
        m_panel->setStepsPerCycle(stepCount > 0 ? stepCount : RecordingController::kDefaultStepsPerCycle);
    m_panel->setCycleCount(shownCurrent);
    m_panel->setStepNames(m_stepNames);
    // Runs cannot start while an archive is displayed.
    m_panel->setStartDisabled(c.showsArchive());
    const int totalCycles = c.cursor().totalCycles();
    m_stepCounter->setValue(stepCount);
    // Decrease needs at least 2 steps, so the counter never drops to zero, and it also needs steps
    // that may change. Increase is bounded only by kMaxSteps.
    m_stepCounter->setDecreaseEnabled(stepCount > 1 && c.canChangeSteps());
    m_stepCounter->setIncreaseEnabled(stepCount < RecordingController::kMaxSteps);
    m_cycleCounter->setValue(shownCurrent);
    // The cycle limits use the cursor's total cycles, not the shown value set just above.
    m_cycleCounter->setDecreaseEnabled(totalCycles > RecordingController::kMinCycleSetting);
    m_cycleCounter->setIncreaseEnabled(totalCycles < Recorder::kMaxCycles);
}

void RecordingView::refreshSelectors(int shown) {
    const RecordingController& c = *m_controller;
    m_cycleSelector->setCount(shown);
    m_cycleSelector->setCurrent(c.selectedCycle());
    m_cycleSelector->setAddVisible(shown < RecordingController::kMaxCycleTabs);
    m_cycleSelector->setAddEnabled(!c.showsArchive());

    const RecordingCounts& counts = c.counts();
    m_recordingSelector->setVisible(counts.recordingCount > 0);
    // The rest only matters when the selector is visible.
    if (counts.recordingCount == 0)
        return;
    const QStringList names = c.archiveNames();
    m_recordingSelector->setArchives(
        names, {m_tr("view.currentRecording"), m_tr("view.renameTitle"), [this](const QString& name) {
                    return m_tr("view.renameAria", {{QStringLiteral("name"), name}});
                }});
    m_recordingSelector->setLabel(
        c.showsArchive() ? names.value(c.displayedRecording())
                         : m_tr("view.recording", {{QStringLiteral("count"), counts.recordingCount}}));
}

void RecordingView::refreshRows() {
    const RecordingController& c = *m_controller;
    const StepList& list = c.steps();
    m_rows->setSteps(list);
    m_rows->setLocked(!c.canChangeSteps());
    // A false id means no step is being measured, which is the None case below.
    const Id measuring = c.measuring().stepId();
    const bool measureVisible = measureControlsVisible();
    const double accuracy = c.session() ? accuracyOf(*c.session()) : kDefaultAccuracyPct;
    for (std::size_t i = 0; i < list.size(); ++i) {
        StepRow* row = m_rows->rows()[i];
        const Step& s = *list[i];
        showObservations(row, s, accuracy);
        row->setMeasureVisible(measureVisible);
        row->setMeasuring(!measuring          ? StepRow::Measuring::None
                          : measuring == s.id ? StepRow::Measuring::This
                                              : StepRow::Measuring::Other);
        // The row being measured keeps the live text that measuringTick writes.
        if (measuring == s.id)
            continue;
        // Always the current recording's time, also while an archive is on display.
        const std::optional<double> time = c.selectedTime(s);
        row->setTimeText(time ? formatSeconds(*time) : QStringLiteral("--"));
        const TimeMark mark = timeMarkAt(s.measurements, c.selectedCycle());
        // The third argument is true only when the row has a time and the current recording is on
        // display.
        row->setTimeMarks(mark.excluded, mark.candidate, time && !c.showsArchive());
    }
    // Scrolling happens only when a non-empty list grew. For example, going from 3 to 4 steps
    // scrolls, but the first fill from 0 to 3 does not.
    if (list.size() > m_lastStepCount && m_lastStepCount > 0 && !m_rows->rows().empty())
        scrollToNewStep();
    m_lastStepCount = list.size();
}

void RecordingView::scrollToNewStep() {
    // Once the layout has settled, bring the end of the list into view.
    QPointer<StepRow> last = m_rows->rows().back();
    QPointer<QWidget> field = m_addField;
    QMetaObject::invokeMethod(
        this,
        [this, last, field] {
            // This walks up to the nearest enclosing scroll area and stops there. The add field is
            // preferred, so the input stays in view for the next step; otherwise the last row is
            // shown, with a 24 px vertical margin.
            for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
                if (auto* area = qobject_cast<QScrollArea*>(w)) {
                    if (field && field->isVisible())
                        area->ensureWidgetVisible(field, 0, 24);
                    else if (last)
                        area->ensureWidgetVisible(last, 0, 24);
                    break;
                }
            }
        },
        Qt::QueuedConnection);
}

void RecordingView::refreshResults() {
    const RecordingController& c = *m_controller;
    // The section stays hidden and unfilled until the controller reports results.
    m_cycleResults->setVisible(c.hasResults());
    if (!c.hasResults())
        return;
    // The run was stored: its cells show the current recording's times and marks.
    m_cycleResults->setContent(c.shownReport(), c.cyclesShownCurrent(), m_stepNames, &c.steps());
    // Exclusions can be changed only on the current recording, not on an archive.
    m_cycleResults->setExclusionEnabled(!c.showsArchive());
}

void RecordingView::refreshAnalysis(int shown) {
    const RecordingController& c = *m_controller;
    // This is a copy of the stored steps, passed to the summary as the reference in both cases
    // below.
    const std::vector<Step> stored = c.storedSteps();
    if (const auto& session = c.session())
        m_summary->setWorkSettings(session->allowancePct, session->accuracyPct);
    // For the current recording the stored steps are both the shown and the reference data. For an
    // archive the displayed steps are shown against the stored ones.
    if (!c.showsArchive())
        m_summary->setData(stored, stored, shown, c.costSettings());
    else
        m_summary->setData(c.displayedSteps(), stored, shown, c.costSettings());
}

bool RecordingView::measureControlsVisible() const {
    // The window's width is used here, not this view's, so measure controls depend on the whole
    // window being wide enough.
    return window()->width() >= kNarrowWidth && !m_controller->showsArchive();
}

void RecordingView::updateLayoutMode() {
    // A view 650 wide is below 700, so the toolbar stacks top to bottom.
    const bool narrow = width() < kStackedToolbarWidth;
    // The direction is set only when the width crosses the threshold, not on every resize.
    if (narrow != m_narrowLayout) {
        m_narrowLayout = narrow;
        m_toolbar->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    }
    // Measure visibility is checked on every resize because the window's width can change without
    // crossing the toolbar threshold.
    const bool measureVisible = measureControlsVisible();
    for (StepRow* row : m_rows->rows())
        row->setMeasureVisible(measureVisible);
}

void RecordingView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateLayoutMode();
}

} // namespace taktora

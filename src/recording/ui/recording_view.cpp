#include "recording/ui/recording_view.h"

#include "i18n/catalog.h"
#include "app/services.h"
#include "recording/cost_model.h"
#include "recording/duration_format.h"
#include "recording/recording_cursor.h"
#include "recording/step_names.h"
#include "recording/ui/counter_box.h"
#include "recording/ui/cycle_results_table.h"
#include "recording/ui/cycle_selector.h"
#include "recording/ui/recorder_panel.h"
#include "recording/recording_actions.h"
#include "recording/ui/recording_selector.h"
#include "recording/ui/session_style.h"
#include "recording/ui/step_row.h"
#include "recording/ui/step_row_list.h"
#include "recording/ui/summary_table.h"
#include "store/database.h"
#include "store/session_ops.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

namespace taktora {

namespace {
// Below this width the selector row stacks.
constexpr int kStackedToolbarWidth = 700;
} // namespace

RecordingView::RecordingView(ShellServices& services, Id sessionId, QWidget* parent)
    : RecordingView(services, services.database(), sessionId, parent) {}

RecordingView::RecordingView(ShellServices& services, Database& db, Id sessionId, QWidget* parent)
    : QWidget(parent), m_services(services), m_db(db), m_cursor(services.recordingCursor()),
      m_sessionId(sessionId) {
    setObjectName(QStringLiteral("recordingView"));
    build();
    m_stepsQuery = watchSteps(m_db, m_sessionId);
    m_sessionQuery = watchSession(m_db, m_sessionId);
    auto failed = [this](const QString& message) { m_services.reportError(message); };
    connect(m_stepsQuery.get(), &LiveQueryBase::updated, this, &RecordingView::scheduleRefresh);
    connect(m_stepsQuery.get(), &LiveQueryBase::failed, this, failed);
    connect(m_sessionQuery.get(), &LiveQueryBase::updated, this, &RecordingView::scheduleRefresh);
    connect(m_sessionQuery.get(), &LiveQueryBase::failed, this, failed);
    connect(&m_cursor, &RecordingCursor::currentCycleChanged, this, &RecordingView::scheduleRefresh);
    connect(&m_cursor, &RecordingCursor::totalCyclesChanged, this, &RecordingView::scheduleRefresh);
    connect(&i18n::Catalog::instance(), &i18n::Catalog::languageChanged, this, &RecordingView::retranslate);
    connect(&services.events(), &ShellEvents::domainChanged, this, &RecordingView::retranslate);

    m_measureFrame.setTimerType(Qt::PreciseTimer);
    m_measureFrame.setInterval(16);
    connect(&m_measureFrame, &QTimer::timeout, this, &RecordingView::updateMeasuringTime);

    retranslate();
}

RecordingView::~RecordingView() = default;

void RecordingView::build() {
    m_panel = new RecorderPanel(m_services, this);
    m_stepCounter = new CounterBox;
    m_cycleCounter = new CounterBox;
    m_panel->setHostRegions(m_stepCounter, m_cycleCounter);
    m_panel->setSoftResetTrigger(m_softReset);
    m_panel->setHardResetTrigger(m_hardReset);
    connect(m_stepCounter, &CounterBox::decreaseRequested, this, [this] { onStepCounter(-1); });
    connect(m_stepCounter, &CounterBox::increaseRequested, this, [this] { onStepCounter(1); });
    connect(m_cycleCounter, &CounterBox::decreaseRequested, this, [this] { onCycleCounter(-1); });
    connect(m_cycleCounter, &CounterBox::increaseRequested, this, [this] { onCycleCounter(1); });
    connectRecorder();

    m_cycleSelector = new CycleSelector(this);
    connect(m_cycleSelector, &CycleSelector::cycleChosen, this, [this](int cycle) {
        m_services.haptic(Haptic::Light);
        m_cursor.setCurrentCycle(cycle);
    });
    connect(m_cycleSelector, &CycleSelector::addRequested, this, &RecordingView::onAddCycle);
    m_recordingSelector = new RecordingSelector(this);
    connect(m_recordingSelector, &RecordingSelector::recordingChosen, this, &RecordingView::showRecording);
    connect(m_recordingSelector, &RecordingSelector::renameRequested, this, &RecordingView::renameRecording);
    m_stepsCount = new QLabel(this);
    m_stepsCount->setTextFormat(Qt::PlainText);
    m_stepsCount->setObjectName(QStringLiteral("muted"));

    auto* right = new QHBoxLayout;
    right->setSpacing(12);
    right->addStretch(1);
    right->addWidget(m_recordingSelector);
    right->addWidget(m_stepsCount);
    m_toolbar = new QBoxLayout(QBoxLayout::LeftToRight);
    m_toolbar->setSpacing(12);
    m_toolbar->addWidget(m_cycleSelector, 1);
    m_toolbar->addLayout(right);

    m_rows = new StepRowList(m_services, this);
    m_rows->setDropRule([this](Id dragged, Id target) { return canMoveStep(steps(), dragged, target); });
    connect(m_rows, &StepRowList::rowAdded, this, &RecordingView::connectRow);
    connect(m_rows, &StepRowList::dropped, this, &RecordingView::dropStep);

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
    connect(m_addField, &QLineEdit::returnPressed, this, [this] { addStep(m_addField->text()); });
    connect(m_addButton, &QPushButton::clicked, this, [this] { addStep(m_addField->text()); });

    m_resetLine = new QWidget(this);
    m_resetClock = new QPushButton(m_resetLine);
    m_resetAll = new QPushButton(m_resetLine);
    auto* resetLayout = new QHBoxLayout(m_resetLine);
    resetLayout->setContentsMargins(0, 0, 0, 0);
    resetLayout->setSpacing(8);
    resetLayout->addStretch(1);
    resetLayout->addWidget(m_resetClock);
    resetLayout->addWidget(m_resetAll);
    connect(m_resetClock, &QPushButton::clicked, this, &RecordingView::resetClock);
    connect(m_resetAll, &QPushButton::clicked, this, [this] { resetAll(); });

    m_cycleResults = new CycleResultsSection(this);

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
    auto store = [this](CostSetting setting, std::optional<double> value) {
        write([&] { setCostSetting(m_db, m_sessionId, setting, value); });
    };
    connect(m_summary, &SummaryTable::annualSalaryChanged, this,
            [store](auto v) { store(CostSetting::AnnualSalary, v); });
    connect(m_summary, &SummaryTable::multiplierChanged, this, [store](auto v) { store(CostSetting::Multiplier, v); });
    connect(m_summary, &SummaryTable::weeklyHoursChanged, this, [store](auto v) { store(CostSetting::WeeklyHours, v); });
    connect(m_summary, &SummaryTable::cyclesPerDayChanged, this, [store](std::optional<double> v) {
        // 0 means automatic: stored as absent.
        store(CostSetting::CyclesPerDay, v && *v > 0 ? v : std::nullopt);
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    layout->addWidget(m_panel);
    layout->addLayout(m_toolbar);
    layout->addWidget(m_rows);
    layout->addWidget(m_addLine);
    layout->addWidget(m_resetLine);
    layout->addWidget(m_cycleResults);
    layout->addWidget(m_analysis);
    layout->addStretch(1);

    setTabOrder(m_panel, m_cycleSelector);
}

const StepList& RecordingView::steps() const {
    return m_stepsQuery->result();
}

QString RecordingView::rtr(const char* key, const QVariantMap& values) const {
    return m_services.tr(QString::fromLatin1(key), values, QStringLiteral("recording"));
}

QString RecordingView::defaultStepName(int nr) const {
    return rtr("times.stepDefault", {{QStringLiteral("nr"), nr}});
}

bool RecordingView::write(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        m_services.toast(QString::fromUtf8(e.what()), ToastKind::Error);
        return false;
    }
}

void RecordingView::setClock(MonotonicClock clock) {
    m_panel->setClock(std::move(clock));
}

void RecordingView::retranslate() {
    m_stepCounter->setTitle(rtr("times.stepsLabel"));
    m_stepCounter->setButtonLabels(rtr("view.removeStepAria"), rtr("view.addStepCounterAria"));
    m_cycleCounter->setTitle(rtr("times.cyclesLabel"));
    m_cycleCounter->setButtonLabels(rtr("view.fewerCyclesAria"), rtr("view.moreCyclesAria"));
    m_cycleSelector->setTexts(rtr("cycleSelector.selectCycleAria"), rtr("cycleSelector.addCycleAria"),
                              rtr("cycleSelector.addCycleTitle"));
    m_addField->setPlaceholderText(rtr("times.addStepPlaceholder"));
    m_addField->setAccessibleName(rtr("times.addStepPlaceholder"));
    m_addButton->setAccessibleName(rtr("view.addStepAria"));
    m_addButton->setToolTip(rtr("view.addStepAria"));
    m_resetClock->setText(rtr("times.resetClock"));
    m_resetClock->setAccessibleName(m_resetClock->text());
    m_resetAll->setText(rtr("times.resetAll"));
    m_resetAll->setAccessibleName(m_resetAll->text());
    m_cycleResults->retranslate(rtr("times.cycleResults"), rtr("times.cycleColumn"),
                                rtr("times.totalColumn"));
    m_analysisTitle->setText(rtr("view.table"));
    m_rows->retranslate();
    refresh();
}

void RecordingView::scheduleRefresh() {
    // Several cursor changes of one tap cost one refresh.
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    QMetaObject::invokeMethod(
        this, [this] { refresh(); }, Qt::QueuedConnection);
}

int RecordingView::cyclesShown() const {
    const auto& list = steps();
    if (m_displayed != kCurrentRecording)
        return cyclesShownArchive(list, m_displayed);
    return cyclesShownCurrent(recordingCounts(list), m_cursor.totalCycles());
}

void RecordingView::showRecording(int archive) {
    m_displayed = archive < 0 ? kCurrentRecording : archive;
    if (m_displayed != kCurrentRecording && m_measuring)
        cancelMeasuring();
    refresh();
}

void RecordingView::refresh() {
    m_refreshPending = false;
    const StepList& list = steps();
    const RecordingCounts counts = recordingCounts(list);
    if (m_displayed >= counts.archiveCount)
        m_displayed = kCurrentRecording;
    const bool archived = m_displayed != kCurrentRecording;
    const int shownCurrent = cyclesShownCurrent(counts, m_cursor.totalCycles());
    const int shown = archived ? cyclesShownArchive(list, m_displayed) : shownCurrent;
    const int stepCount = int(list.size());

    // The recorder: its plan only changes between runs.
    QStringList& names = m_stepNames;
    names.clear();
    names.reserve(stepCount);
    for (const auto& s : list)
        names.append(displayStepName(s->name));
    if (!m_panel->recorder().isRecording())
        m_panel->setStepsPerCycle(stepCount > 0 ? stepCount : 5);
    m_panel->setCycleCount(shownCurrent);
    m_panel->setStepNames(names);
    m_panel->setStartDisabled(archived);
    m_stepCounter->setValue(stepCount);
    m_stepCounter->setDecreaseEnabled(stepCount > 1);
    m_stepCounter->setIncreaseEnabled(stepCount < kMaxSteps);
    m_cycleCounter->setValue(shownCurrent);
    m_cycleCounter->setDecreaseEnabled(m_cursor.totalCycles() > kMinCycleSetting);
    m_cycleCounter->setIncreaseEnabled(m_cursor.totalCycles() < Recorder::kMaxCycles);

    m_cycleSelector->setCount(shown);
    m_cycleSelector->setCurrent(m_cursor.currentCycle());
    m_cycleSelector->setAddVisible(shown < kMaxCycleTabs);
    m_cycleSelector->setAddEnabled(!archived);

    m_recordingSelector->setVisible(counts.recordingCount > 0);
    if (counts.recordingCount > 0) {
        const auto& session = m_sessionQuery->result();
        auto fallback = [this](int nr) { return rtr("view.recordingName", {{QStringLiteral("nr"), nr}}); };
        QStringList archiveNames;
        for (int k = 0; k < counts.archiveCount; ++k)
            archiveNames.append(archiveName(session, k, fallback));
        m_recordingSelector->setArchives(
            archiveNames,
            {rtr("view.currentRecording"), rtr("view.renameTitle"), [this](const QString& name) {
                 return rtr("view.renameAria", {{QStringLiteral("name"), name}});
             }});
        m_recordingSelector->setLabel(
            archived ? archiveNames[m_displayed]
                     : rtr("view.recording", {{QStringLiteral("count"), counts.recordingCount}}));
    }
    m_stepsCount->setText(
        rtr("view.stepsCount", {{QStringLiteral("current"), stepCount}, {QStringLiteral("max"), kMaxSteps}}));

    refreshRows(list);
    m_addLine->setVisible(stepCount < kMaxSteps);
    m_resetLine->setVisible(stepCount > 0 && counts.hasCurrentTimes);

    m_cycleResults->setVisible(!m_report.completedCycles.empty());
    if (!m_report.completedCycles.empty() &&
        (shownCurrent != m_cycleResults->cyclesShown() || names != m_cycleResults->stepNames()))
        m_cycleResults->setContent(m_report, shownCurrent, names);

    m_analysis->setVisible(counts.recordingCount > 0);
    if (counts.recordingCount > 0)
        refreshAnalysis(list, shown);
}

void RecordingView::refreshRows(const StepList& list) {
    if (m_measuring &&
        !std::any_of(list.begin(), list.end(), [this](const auto& s) { return s->id == m_measuring; }))
        cancelMeasuring();
    m_rows->setSteps(list);
    const int cycle = m_cursor.currentCycle();
    const bool measureVisible = measureControlsVisible();
    for (std::size_t i = 0; i < list.size(); ++i) {
        StepRow* row = m_rows->rows()[i];
        const Step& s = *list[i];
        row->setMeasureVisible(measureVisible);
        row->setMeasuring(!m_measuring          ? StepRow::Measuring::None
                          : m_measuring == s.id ? StepRow::Measuring::This
                                                : StepRow::Measuring::Other);
        if (m_measuring == s.id)
            continue;
        // Always the current recording's time, also while an archive is on display.
        const bool has =
            cycle >= 0 && cycle < int(s.measurements.size()) && s.measurements[std::size_t(cycle)];
        row->setTimeText(has ? formatSeconds(s.measurements[std::size_t(cycle)]->deltaMs)
                             : QStringLiteral("--"));
    }
    if (list.size() > m_lastStepCount && m_lastStepCount > 0 && !m_rows->rows().empty()) {
        // A new step: bring the end of the list into view once the layout has settled.
        QPointer<StepRow> last = m_rows->rows().back();
        QPointer<QWidget> field = m_addField;
        QMetaObject::invokeMethod(
            this,
            [this, last, field] {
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
    m_lastStepCount = list.size();
}

void RecordingView::refreshAnalysis(const StepList& list, int shown) {
    std::vector<Step> stored;
    stored.reserve(list.size());
    for (const auto& s : list)
        stored.push_back(*s);
    const auto& session = m_sessionQuery->result();
    const CostSettings settings = session ? CostSettings::fromSession(*session) : CostSettings{};
    if (m_displayed == kCurrentRecording) {
        m_summary->setData(stored, stored, shown, settings);
        return;
    }
    std::vector<Step> displayed = stored;
    for (Step& s : displayed) {
        const std::size_t k = std::size_t(m_displayed);
        s.measurements = k < s.previousRecordings.size() ? s.previousRecordings[k]
                                                         : MeasurementList(s.measurements.size());
    }
    m_summary->setData(displayed, stored, shown, settings);
}

bool RecordingView::measureControlsVisible() const {
    return window()->width() >= kNarrowWindow && m_displayed == kCurrentRecording;
}

void RecordingView::updateLayoutMode() {
    const bool narrow = width() < kStackedToolbarWidth;
    if (narrow != m_narrowLayout) {
        m_narrowLayout = narrow;
        m_toolbar->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    }
    const bool measureVisible = measureControlsVisible();
    for (StepRow* row : m_rows->rows())
        row->setMeasureVisible(measureVisible);
}

void RecordingView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateLayoutMode();
}

} // namespace taktora

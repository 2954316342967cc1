// The recording view's answers to the recorder and to the user's input, and
// the count of observations its step rows show beside the time.
#include "app/dialogs.h"
#include "recording/recording_controller.h"
#include "recording/step_names.h"
#include "recording/summary_settings_input.h"
#include "recording/ui/cycle_results_table.h"
#include "recording/ui/pedal_keys.h"
#include "recording/ui/recorder_panel.h"
#include "recording/ui/recording_view.h"
#include "recording/ui/step_row.h"
#include "recording/ui/step_row_list.h"
#include "recording/ui/template_section.h"
#include "recording/work_measurement.h"

#include <QLineEdit>

namespace taktora {

void RecordingView::connectRecorder() {
    RecordingController* c = m_controller;
    m_panel->setRecordingStartHandler([c](int steps, int) { return c->prepareRecording(steps); });
    connect(m_panel, &RecorderPanel::stepDone, c, &RecordingController::storeStepTime);
    connect(m_panel, &RecorderPanel::setupChanged, c, [c](int, int cycles) { c->setPlannedCycles(cycles); });
    connect(m_panel, &RecorderPanel::completed, c,
            [c](const std::vector<CycleResult>& cycles) { c->finishRun(int(cycles.size())); });
    connect(m_panel, &RecorderPanel::cyclesChanged, c, &RecordingController::setReport);
    connect(m_panel, &RecorderPanel::runStateChanged, this, &RecordingView::onRunStateChanged);
}

void RecordingView::onRunStateChanged(RecorderState state) {
    const bool going = state == RecorderState::Recording || state == RecorderState::Paused;
    m_pedal->setArmed(going);
    m_panel->setArmed(going);
    m_controller->setRunState(state);
    if (state == RecorderState::Recording)
        m_templates->setExpanded(false);
    m_templates->setToggleEnabled(m_controller->canChangeSteps());
    Q_EMIT runStateChanged(state);
}

void RecordingView::connectRow(StepRow* row) {
    RecordingController* c = m_controller;
    connect(row, &StepRow::renamed, c, &RecordingController::renameStep);
    connect(row, &StepRow::renameFinished, c, [c] { c->finishRename(); });
    connect(row, &StepRow::deleteRequested, this, &RecordingView::deleteStep);
    connect(row, &StepRow::measureRequested, this, [this](Id id) {
        // The row turns into its Stop control at once, so the focus can move there.
        if (m_controller->startMeasuring(id)) {
            m_templates->setExpanded(false);
            refreshRows();
        }
    });
    connect(row, &StepRow::exclusionRequested, c,
            [c](Id id, bool excluded) { c->setTimeExcluded(id, c->selectedCycle(), excluded); });
    connect(row, &StepRow::stopRequested, c, [c] { c->stopMeasuring(); });
    connect(row, &StepRow::cancelRequested, c, [c] { c->cancelMeasuring(); });
    connect(row, &StepRow::moveRequested, this, [this](Id id, int direction) {
        if (!m_controller->moveStepBy(id, direction))
            return;
        // Keep typing in the same step after it moved.
        QMetaObject::invokeMethod(
            this,
            [this, id] {
                if (StepRow* moved = m_rows->rowFor(id))
                    moved->nameEdit()->setFocus(Qt::OtherFocusReason);
            },
            Qt::QueuedConnection);
    });
}

void RecordingView::connectExclusion() {
    connect(m_cycleResults, &CycleResultsSection::exclusionRequested, this,
            [this](int step, int cycle, bool excluded) {
                const StepList& list = m_controller->steps();
                if (step >= 0 && step < int(list.size()) && !m_controller->showsArchive())
                    m_controller->setTimeExcluded(list[std::size_t(step)]->id, cycle, excluded);
            });
}

void RecordingView::retranslateExclusion() {
    auto withTime = [this](const char* key) {
        return [this, key](const QString& time) { return m_tr(key, {{QStringLiteral("time"), time}}); };
    };
    m_cycleResults->setExclusionTexts(m_tr("excludedTime.exclude"), m_tr("excludedTime.include"),
                                      {withTime("excludedTime.excludedAria"),
                                       withTime("excludedTime.candidateAria"),
                                       m_tr("excludedTime.excludedTip"), m_tr("excludedTime.candidateTip")});
}

void RecordingView::addStepFromField() {
    m_templates->setExpanded(false);
    if (m_controller->addStep(m_addField->text()))
        m_addField->clear();
}

void RecordingView::saveAsTemplate() {
    const Texts common(m_services, QStringLiteral("common"));
    dialogs::askText(this,
                     {m_tr("view.saveAsTemplate"), m_tr("view.templatePrompt"), QString(),
                      common("actions.save"), common("actions.cancel")},
                     this, [this](const QString& answer) { m_controller->saveAsTemplate(answer); });
}

void RecordingView::applyTemplate(const QStringList& names, const QString& hint) {
    auto apply = [this, names, hint] {
        if (!m_controller->applyTemplate(names))
            return;
        m_templates->setExpanded(false);
        m_templates->setHint(hint);
    };
    if (!m_controller->canChangeSteps())
        return;
    if (!m_controller->applyNeedsConfirmation()) {
        apply();
        return;
    }
    // Times would go with the old steps: ask, saying how many steps they are.
    const Texts common(m_services, QStringLiteral("common"));
    dialogs::confirm(
        this,
        {m_tr("view.applyTemplateTitle"),
         m_tr("view.confirmApplyTemplate", {{QStringLiteral("count"), int(m_controller->steps().size())}}),
         m_tr("view.applyTemplateConfirm"), common("actions.cancel")},
        this, apply);
}

void RecordingView::deleteStep(Id id) {
    const Step* step = m_controller->step(id);
    if (!step || !m_controller->canChangeSteps())
        return;
    if (!m_controller->deleteNeedsConfirmation(id)) {
        m_controller->deleteStep(id);
        return;
    }
    // Its times go with it: ask, naming the step.
    const Texts common(m_services, QStringLiteral("common"));
    const QString name = displayStepName(step->name);
    dialogs::confirm(this,
                     {m_tr("view.deleteStepTitle"),
                      m_tr("view.confirmDeleteStep", {{QStringLiteral("name"), name}}),
                      common("actions.delete"), common("actions.cancel")},
                     this, [this, id] { m_controller->deleteStep(id); });
}

void RecordingView::resetClock() {
    m_panel->resetClock();
}

void RecordingView::resetAll() {
    const Texts common(m_services, QStringLiteral("common"));
    dialogs::confirm(this,
                     {m_tr("times.resetAll"), m_tr("times.confirmResetAll"), m_tr("times.resetAll"),
                      common("actions.cancel")},
                     this, [this] {
                         m_panel->resetAll();
                         m_controller->resetCurrentRecording();
                     });
}

void RecordingView::renameRecording(int archive) {
    if (!m_controller->session())
        return;
    const Texts common(m_services, QStringLiteral("common"));
    dialogs::askText(
        this,
        {m_tr("view.renameTitle"), m_tr("view.renamePrompt"), m_controller->archiveName(archive),
         m_tr("view.renameTitle"), common("actions.cancel")},
        this, [this, archive](const QString& answer) { m_controller->renameArchive(archive, answer); });
}

void RecordingView::showObservations(StepRow* row, const Step& step, double accuracyPct) {
    // Always of the current recording: the one still being recorded.
    const std::vector<double> times = stepTimes(step.measurements);
    const std::optional<int> required = requiredObservations(times, accuracyPct);
    if (!required) {
        row->setObservations({}, {}, false);
        return;
    }
    const int n = int(times.size());
    row->setObservations(
        QStringLiteral("%1 / %2").arg(n).arg(*required),
        m_tr("workStandard.observationsAria", {{QStringLiteral("n"), n},
                                               {QStringLiteral("required"), *required},
                                               {QStringLiteral("accuracy"), settingText(accuracyPct)}}),
        n >= *required);
}

} // namespace taktora

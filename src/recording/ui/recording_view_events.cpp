// The recording view's answers to the recorder and to the user's edits.
#include "app/services.h"
#include "recording/duration_format.h"
#include "recording/recording_cursor.h"
#include "recording/ui/cycle_results_table.h"
#include "recording/ui/recorder_panel.h"
#include "recording/recording_actions.h"
#include "recording/ui/recording_view.h"
#include "recording/ui/step_row.h"
#include "recording/ui/step_row_list.h"
#include "store/database.h"
#include "store/recording_ops.h"
#include "store/step_ops.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace taktora {

void RecordingView::connectRecorder() {
    m_panel->setRecordingStartHandler(
        [this](int steps, int cycles) { return onRecordingStart(steps, cycles); });
    connect(m_panel, &RecorderPanel::stepDone, this, &RecordingView::onStepDone);
    connect(m_panel, &RecorderPanel::setupChanged, this, &RecordingView::onSetupChanged);
    connect(m_panel, &RecorderPanel::completed, this, &RecordingView::onCompleted);
    connect(m_panel, &RecorderPanel::cyclesChanged, this, &RecordingView::onCyclesChanged);
    connect(m_panel, &RecorderPanel::runStateChanged, this, &RecordingView::scheduleRefresh);
}

bool RecordingView::onRecordingStart(int stepsPerCycle, int) {
    // The clock starts only once the earlier times are archived and every step exists.
    if (!write([&] {
            prepareRecording(m_db, m_sessionId, steps(), stepsPerCycle,
                             [this](int nr) { return defaultStepName(nr); });
        }))
        return false;
    m_stepsQuery->refresh();
    m_displayed = kCurrentRecording;
    m_cursor.setCurrentCycle(0);
    m_cursor.setTotalCycles(1);
    m_cursor.setActiveStepIndex(0);
    return true;
}

void RecordingView::onStepDone(int cycle, int step, double durationMs) {
    const StepList& list = steps();
    if (step < 0 || step >= int(list.size()) || list[std::size_t(step)]->id == 0)
        return;
    const Step& target = *list[std::size_t(step)];
    try {
        setMeasurement(m_db, target.id, cycle, Measurement{0, durationMs, durationMs});
    } catch (const std::exception& e) {
        // The run goes on; the observer learns at once that this time was not kept.
        m_services.toast(
            rtr("view.saveTimeFailed", {{QStringLiteral("step"), step + 1},
                                        {QStringLiteral("cycle"), cycle + 1},
                                        {QStringLiteral("time"), formatSeconds(durationMs)},
                                        {QStringLiteral("message"), QString::fromUtf8(e.what())}}),
            ToastKind::Error);
    }
    m_cursor.setCurrentCycle(cycle);
    m_cursor.setActiveStepIndex(step);
    if (cycle + 1 > m_cursor.totalCycles())
        m_cursor.setTotalCycles(cycle + 1);
}

void RecordingView::onSetupChanged(int, int cycleCount) {
    m_cursor.setTotalCycles(cycleCount);
}

void RecordingView::onCompleted(const std::vector<CycleResult>& cycles) {
    // The unfinished cycle's times were stored one by one; they go now.
    write([&] { trimToCompleteCycles(m_db, m_sessionId); });
    m_cursor.setTotalCycles(int(cycles.size()));
    m_cursor.setCurrentCycle(0);
}

void RecordingView::onCyclesChanged(const CyclesReport& report) {
    m_report = report;
    if (m_report.completedCycles.empty()) {
        m_cycleResults->setVisible(false);
        return;
    }
    m_cycleResults->setContent(m_report, cyclesShownCurrent(recordingCounts(steps()), m_cursor.totalCycles()),
                               m_stepNames);
    m_cycleResults->setVisible(true);
}

void RecordingView::connectRow(StepRow* row) {
    connect(row, &StepRow::renamed, this, &RecordingView::onRenamed);
    connect(row, &StepRow::deleteRequested, this, &RecordingView::deleteStepById);
    connect(row, &StepRow::measureRequested, this, &RecordingView::startMeasuring);
    connect(row, &StepRow::stopRequested, this, [this] { stopMeasuring(); });
    connect(row, &StepRow::cancelRequested, this, [this] { cancelMeasuring(); });
    connect(row, &StepRow::moveRequested, this, &RecordingView::onMoveByKey);
}

void RecordingView::onRenamed(Id id, const QString& name) {
    write([&] { renameStep(m_db, id, name); });
}

void RecordingView::addStep(const QString& text) {
    const int count = int(steps().size());
    if (count >= kMaxSteps)
        return;
    const QString trimmed = text.trimmed();
    const QString name = trimmed.isEmpty() ? defaultStepName(count + 1) : trimmed;
    if (write([&] { taktora::addStep(m_db, m_sessionId, count, name); }))
        m_addField->clear();
}

void RecordingView::deleteStepById(Id id) {
    if (id == m_measuring)
        cancelMeasuring();
    write([&] { deleteStepAndRenumber(m_db, steps(), id); });
}

bool RecordingView::dropStep(Id dragged, Id target) {
    bool moved = false;
    write([&] { moved = moveStep(m_db, steps(), dragged, target); });
    return moved;
}

void RecordingView::onMoveByKey(Id id, int direction) {
    const StepList& list = steps();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]->id != id)
            continue;
        const long j = long(i) + direction;
        if (j < 0 || j >= long(list.size()))
            return;
        if (dropStep(id, list[std::size_t(j)]->id)) {
            // Keep typing in the same step after it moved.
            QMetaObject::invokeMethod(
                this,
                [this, id] {
                    if (StepRow* row = m_rows->rowFor(id))
                        row->nameEdit()->setFocus(Qt::OtherFocusReason);
                },
                Qt::QueuedConnection);
        }
        return;
    }
}

void RecordingView::onStepCounter(int delta) {
    const StepList& list = steps();
    const int count = int(list.size());
    if (delta < 0) {
        // Only an untimed last step may go.
        if (count <= 1 || holdsCurrentTimes(*list.back()))
            return;
        write([&] { deleteStep(m_db, list.back()->id); });
    } else if (count < kMaxSteps) {
        write([&] { taktora::addStep(m_db, m_sessionId, count, defaultStepName(count + 1)); });
    }
}

void RecordingView::onCycleCounter(int delta) {
    const int total = m_cursor.totalCycles();
    if (delta < 0 && total > kMinCycleSetting)
        m_cursor.setTotalCycles(total - 1);
    else if (delta > 0 && total < Recorder::kMaxCycles)
        m_cursor.setTotalCycles(total + 1);
}

void RecordingView::onAddCycle() {
    if (m_displayed != kCurrentRecording)
        return;
    m_services.haptic(Haptic::Medium);
    const int next = std::max(recordingCounts(steps()).filledCount, m_cursor.totalCycles()) + 1;
    m_cursor.setTotalCycles(next);
    m_cursor.setCurrentCycle(next - 1);
}

void RecordingView::startMeasuring(Id id) {
    if (m_measuring || m_displayed != kCurrentRecording)
        return;
    m_measuring = id;
    m_measureStart = m_panel->now();
    m_measureFrame.start();
    refresh();
    updateMeasuringTime();
}

void RecordingView::updateMeasuringTime() {
    if (StepRow* row = m_rows->rowFor(m_measuring))
        row->setTimeText(formatSeconds(m_panel->now() - m_measureStart));
}

void RecordingView::stopMeasuring() {
    if (!m_measuring)
        return;
    const double d = m_panel->now() - m_measureStart;
    const Id id = m_measuring;
    m_measuring = 0;
    m_measureFrame.stop();
    for (const auto& s : steps()) {
        if (s->id != id)
            continue;
        const int slot = singleMeasurementSlot(*s, m_cursor.currentCycle());
        write([&] { setMeasurement(m_db, id, slot, Measurement{0, d, d}); });
        break;
    }
    refresh();
}

void RecordingView::cancelMeasuring() {
    if (!m_measuring)
        return;
    m_measuring = 0;
    m_measureFrame.stop();
    scheduleRefresh();
}

void RecordingView::resetClock() {
    m_panel->setSoftResetTrigger(++m_softReset);
}

void RecordingView::resetAll(bool confirmed) {
    if (!confirmed) {
        QMessageBox box(QMessageBox::Question, rtr("times.resetAll"), rtr("times.confirmResetAll"),
                        QMessageBox::Yes | QMessageBox::Cancel, this);
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(QMessageBox::Cancel);
        if (box.exec() != QMessageBox::Yes)
            return;
    }
    m_panel->setHardResetTrigger(++m_hardReset);
    write([&] { resetRecording(m_db, m_sessionId); });
    m_cursor.setActiveStepIndex(0);
    m_cursor.setCurrentCycle(0);
    m_cursor.setTotalCycles(1);
}

void RecordingView::renameRecording(int archive) {
    const auto& session = m_sessionQuery->result();
    if (!session)
        return;
    const QString current = archiveName(session, archive, [this](int nr) {
        return rtr("view.recordingName", {{QStringLiteral("nr"), nr}});
    });
    bool ok = false;
    const QString answer = QInputDialog::getText(this, rtr("view.renameTitle"), rtr("view.renamePrompt"),
                                                 QLineEdit::Normal, current, &ok);
    if (!ok)
        return;
    write([&] { renameArchive(m_db, *session, archive, answer, current); });
}

} // namespace taktora

// The recording view's edits of steps, cycles, settings and recordings.
#include "recording/recording_controller.h"
#include "recording/recording_cursor.h"
#include "recording/undo/add_step_command.h"
#include "recording/undo/delete_step_command.h"
#include "recording/undo/exclude_time_command.h"
#include "recording/undo/percent_setting_command.h"
#include "recording/undo/rename_step_command.h"
#include "recording/undo/reorder_steps_command.h"
#include "store/database.h"
#include "store/recording_ops.h"
#include "store/session_ops.h"
#include "store/step_ops.h"
#include "store/step_templates.h"

#include <algorithm>

namespace taktora {
namespace {

// An undoable change of one of the session's percent settings (allowance, accuracy).
std::unique_ptr<PercentSettingCommand>
sessionPercentCommand(Database& db, Id id, EditKind kind, std::optional<double> Session::*field,
                      bool (*store)(Database&, Id, std::optional<double>), std::optional<double> percent) {
    auto read = [id, field](Database& d) -> std::optional<PercentSettingCommand::Value> {
        const std::optional<Session> s = readSession(d, id);
        if (!s)
            return std::nullopt;
        return std::optional<PercentSettingCommand::Value>(std::in_place, (*s).*field);
    };
    auto write = [id, store](Database& d, std::optional<double> value) { return store(d, id, value); };
    return std::make_unique<PercentSettingCommand>(db, kind, read, write, percent);
}

} // namespace

bool RecordingController::addStep(const QString& text) {
    const int count = int(steps().size());
    if (count >= kMaxSteps)
        return false;
    const QString trimmed = text.trimmed();
    const QString name = trimmed.isEmpty() ? defaultStepName(count + 1) : trimmed;
    return push(std::make_unique<AddStepCommand>(m_db, m_sessionId, count, name));
}

void RecordingController::renameStep(Id id, const QString& name) {
    push(std::make_unique<RenameStepCommand>(m_db, id, name, m_typingSpell));
}

void RecordingController::finishRename() {
    ++m_typingSpell;
}

bool RecordingController::deleteNeedsConfirmation(Id id) const {
    const Step* s = step(id);
    return s && holdsAnyTimes(*s);
}

bool RecordingController::applyNeedsConfirmation() const {
    return std::any_of(steps().begin(), steps().end(), [](const StepPtr& s) { return holdsAnyTimes(*s); });
}

bool RecordingController::applyTemplate(const QStringList& names) {
    if (!canChangeSteps() || names.size() > kMaxSteps)
        return false;
    const bool hadRunSteps = !m_runStepIds.empty() && !steps().empty();
    m_timer.cancel();
    if (!write([&] { replaceSteps(m_db, m_sessionId, names); }))
        return false;
    // Every earlier edit named steps that are gone now.
    m_history->clear();
    if (hadRunSteps)
        Q_EMIT runStepDeleted();
    return true;
}

Id RecordingController::saveAsTemplate(const QString& answer) {
    const QString name = answer.trimmed();
    if (name.isEmpty())
        return 0;
    QStringList names;
    for (const StepPtr& s : steps())
        names.append(s->name);
    Id id = 0;
    write([&] { id = saveStepTemplate(m_db, name, names); });
    return id;
}

bool RecordingController::deleteStep(Id id) {
    if (!canChangeSteps() || !step(id))
        return false;
    if (id == m_timer.stepId())
        m_timer.cancel();
    if (!push(std::make_unique<DeleteStepCommand>(m_db, m_sessionId, id)))
        return false;
    if (std::find(m_runStepIds.begin(), m_runStepIds.end(), id) != m_runStepIds.end())
        Q_EMIT runStepDeleted();
    return true;
}

bool RecordingController::canMoveStep(Id dragged, Id target) const {
    return canChangeSteps() && taktora::canMoveStep(steps(), dragged, target);
}

bool RecordingController::moveStep(Id dragged, Id target) {
    if (!canMoveStep(dragged, target))
        return false;
    std::vector<Id> before;
    for (const StepPtr& s : steps())
        before.push_back(s->id);
    std::vector<Id> after = before;
    const auto from = std::find(after.begin(), after.end(), dragged) - after.begin();
    const auto to = std::find(after.begin(), after.end(), target) - after.begin();
    after.erase(after.begin() + from);
    after.insert(after.begin() + to, dragged);
    return push(
        std::make_unique<ReorderStepsCommand>(m_db, m_sessionId, std::move(before), std::move(after)));
}

bool RecordingController::moveStepBy(Id id, int direction) {
    const StepList& list = steps();
    const auto it = std::find_if(list.begin(), list.end(), [id](const StepPtr& s) { return s->id == id; });
    if (it == list.end())
        return false;
    const long j = long(it - list.begin()) + direction;
    if (j < 0 || j >= long(list.size()))
        return false;
    return moveStep(id, list[std::size_t(j)]->id);
}

void RecordingController::changeStepCount(int delta) {
    const StepList& list = steps();
    const int count = int(list.size());
    if (delta < 0) {
        // Only an untimed last step may go, and not while a run counts on it.
        if (count <= 1 || holdsCurrentTimes(*list.back()) || !canChangeSteps())
            return;
        push(std::make_unique<DeleteStepCommand>(m_db, m_sessionId, list.back()->id));
    } else if (count < kMaxSteps) {
        push(std::make_unique<AddStepCommand>(m_db, m_sessionId, count, defaultStepName(count + 1)));
    }
}

void RecordingController::changeCycleCount(int delta) {
    const int total = m_cursor.totalCycles();
    if (delta < 0 && total > kMinCycleSetting)
        m_cursor.setTotalCycles(total - 1);
    else if (delta > 0 && total < Recorder::kMaxCycles)
        m_cursor.setTotalCycles(total + 1);
}

void RecordingController::addCycle() {
    if (showsArchive())
        return;
    const int next = std::max(m_counts.filledCount, m_cursor.totalCycles()) + 1;
    m_cursor.setTotalCycles(next);
    m_cursor.setCurrentCycle(next - 1);
}

void RecordingController::chooseCycle(int cycle) {
    if (cycle >= 0 && cycle < cyclesShown())
        m_cursor.setCurrentCycle(cycle);
}

void RecordingController::setCostSetting(CostSetting setting, std::optional<double> value) {
    // Cycles per day of 0 means automatic: stored as absent.
    if (setting == CostSetting::CyclesPerDay && value && *value <= 0)
        value.reset();
    write([&] { taktora::setCostSetting(m_db, m_sessionId, setting, value); });
}

bool RecordingController::setTimeExcluded(Id stepId, int cycle, bool excluded) {
    const Step* s = step(stepId);
    if (!s || cycle < 0 || std::size_t(cycle) >= s->measurements.size() ||
        !s->measurements[std::size_t(cycle)])
        return false;
    // Marking a time as it is marked already leaves nothing to undo.
    if (s->measurements[std::size_t(cycle)]->excluded == excluded)
        return true;
    return push(std::make_unique<ExcludeTimeCommand>(m_db, stepId, cycle, excluded));
}

bool RecordingController::setStepRating(Id stepId, std::optional<double> percent) {
    auto read = [stepId](Database& db) -> std::optional<PercentSettingCommand::Value> {
        const std::optional<Step> s = readStep(db, stepId);
        if (!s)
            return std::nullopt;
        return std::optional<PercentSettingCommand::Value>(std::in_place, s->ratingPct);
    };
    auto store = [stepId](Database& db, std::optional<double> value) {
        return taktora::setStepRating(db, stepId, value);
    };
    return push(std::make_unique<PercentSettingCommand>(m_db, EditKind::ChangeRating, read, store, percent));
}

bool RecordingController::setAllowance(std::optional<double> percent) {
    return push(sessionPercentCommand(m_db, m_sessionId, EditKind::ChangeAllowance, &Session::allowancePct,
                                      &taktora::setAllowance, percent));
}

bool RecordingController::setAccuracy(std::optional<double> percent) {
    return push(sessionPercentCommand(m_db, m_sessionId, EditKind::ChangeAccuracy, &Session::accuracyPct,
                                      &taktora::setAccuracy, percent));
}

void RecordingController::resetCurrentRecording() {
    m_timer.cancel();
    write([&] { resetRecording(m_db, m_sessionId); });
    // A reset is not undone in part: the edits before it end here.
    m_history->clear();
    m_report = {};
    m_cursor.setActiveStepIndex(0);
    m_cursor.setCurrentCycle(0);
    m_cursor.setTotalCycles(1);
}

bool RecordingController::renameArchive(int archive, const QString& answer) {
    if (!session())
        return false;
    bool renamed = false;
    write([&] { renamed = taktora::renameArchive(m_db, *session(), archive, answer, archiveName(archive)); });
    return renamed;
}

} // namespace taktora

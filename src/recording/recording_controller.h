#pragma once
#include "recording/cost_model.h"
#include "recording/recorder.h"
#include "recording/recording_actions.h"
#include "recording/single_step_timer.h"
#include "recording/statistics.h"
#include "recording/undo/step_edit_history.h"
#include "store/live_query.h"
#include "store/queries.h"

#include <functional>
#include <memory>
#include <optional>
#include <QObject>
#include <QStringList>
#include <vector>

namespace taktora {

class Database;
class RecordingCursor;

// The recording view without its widgets: the session's steps and the session
// as live queries, the recording cursor it is given, the recording on display,
// the last report of the recorder and single-step measuring, and every write
// of the view through the typed store operations. The user's edits go through
// the page's undo history, one command each; recorder taps do not. Failed
// writes are announced with errorOccurred; nothing here asks the user anything.
class RecordingController : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxSteps = 150;
    static constexpr int kMaxCycleTabs = 999;
    static constexpr int kMinCycleSetting = 3;
    // Steps per cycle of a session without steps.
    static constexpr int kDefaultStepsPerCycle = 5;

    // Texts of the current language that end up in the store or in names.
    struct Texts {
        std::function<QString(int nr)> defaultStepName; // "Step {{nr}}"
        std::function<QString(int nr)> recordingName;   // "Recording {{nr}}"
    };

    using StepsQuery = std::shared_ptr<LiveQuery<StepList>>;

    // `steps`: the live steps of the session where the page has them already; else its own.
    // `history`: the page's undo history; else one of its own.
    RecordingController(Database& db, Id sessionId, RecordingCursor& cursor, StepsQuery stepsQuery = {},
                        QObject* parent = nullptr, StepEditHistory* history = nullptr);
    ~RecordingController() override;

    void setTexts(Texts texts);
    // The clock of single-step measuring; the recorder's panel uses the same.
    void setClock(MonotonicClock clock);

    Id sessionId() const { return m_sessionId; }
    Database& database() const { return m_db; }
    RecordingCursor& cursor() const { return m_cursor; }
    const StepList& steps() const;
    const std::optional<Session>& session() const;
    const RecordingCounts& counts() const { return m_counts; }
    const Step* step(Id id) const;

    // kCurrentRecording or archive k.
    int displayedRecording() const { return m_displayed; }
    bool showsArchive() const { return m_displayed != kCurrentRecording; }
    void showRecording(int archive);
    // Cycles shown of the displayed recording, and of the current one (the recorder's plan).
    int cyclesShown() const;
    int cyclesShownCurrent() const;
    int selectedCycle() const;
    // The name of every archive, in order.
    QStringList archiveNames() const;
    CostSettings costSettings() const;
    // Copies for the summary table: as stored, and with the displayed recording as `measurements`.
    std::vector<Step> storedSteps() const;
    std::vector<Step> displayedSteps() const;
    // The step's time in the selected cycle of the current recording, also while an archive is displayed.
    std::optional<double> selectedTime(const Step& step) const;

    // Recorder events.
    // "GO": archives earlier times and creates missing steps; false (after errorOccurred) keeps the recorder
    // idle.
    bool prepareRecording(int stepsPerCycle);
    void storeStepTime(int cycle, int step, double durationMs);
    void setPlannedCycles(int cycles);
    void finishRun(int completedCycles);
    void setReport(const CyclesReport& report);
    // The last report laid over the steps as they are now.
    CyclesReport shownReport() const;
    bool hasResults() const { return !m_report.completedCycles.empty(); }
    // While a run is going the list of steps keeps its shape: no delete, no move.
    void setRunState(RecorderState state);
    bool canChangeSteps() const {
        return m_runState != RecorderState::Recording && m_runState != RecorderState::Paused;
    }

    // Single-step measuring.
    const SingleStepTimer& measuring() const { return m_timer; }
    bool startMeasuring(Id stepId);
    void stopMeasuring();
    void cancelMeasuring();

    // Edits; each returns whether it wrote.
    bool addStep(const QString& text);
    void renameStep(Id id, const QString& name);
    // Deleting a step that holds any time (current or archived) wants a question first.
    bool deleteNeedsConfirmation(Id id) const;
    bool deleteStep(Id id);
    bool moveStep(Id dragged, Id target);
    bool moveStepBy(Id id, int direction);
    bool canMoveStep(Id dragged, Id target) const;
    void changeStepCount(int delta);
    void changeCycleCount(int delta);
    void addCycle();
    void chooseCycle(int cycle);
    void setCostSetting(CostSetting setting, std::optional<double> value);
    // Work measurement: a time left out of every figure (or counted again), a
    // step's performance rating, the session's allowance and accuracy; nullopt
    // restores the default.
    bool setTimeExcluded(Id stepId, int cycle, bool excluded);
    bool setStepRating(Id stepId, std::optional<double> percent);
    bool setAllowance(std::optional<double> percent);
    bool setAccuracy(std::optional<double> percent);
    // Step templates. Replacing steps that hold any time (current or archived) wants a question first.
    bool applyNeedsConfirmation() const;
    // Replaces every step by one per name, all or nothing; refused while a run is going.
    bool applyTemplate(const QStringList& names);
    // Saves the stored step names in order under the trimmed answer; a blank answer saves nothing.
    // Returns the new template's id, or 0.
    Id saveAsTemplate(const QString& answer);
    // Undo and redo of the edits above. Edits that change the list of steps
    // wait while a run is going.
    StepEditHistory& history() const { return *m_history; }
    bool canUndo() const;
    bool canRedo() const;
    bool undo();
    bool redo();
    // The user left a step's name field: the next rename is an edit of its own.
    void finishRename();

    // "Reset all": empties the current recording; the view asks first.
    void resetCurrentRecording();
    // Stores the answer of the rename prompt for archive k; blank or unchanged writes nothing.
    bool renameArchive(int archive, const QString& answer);
    QString archiveName(int archive) const;

Q_SIGNALS:
    // Steps, session, cursor, display or measuring changed; coalesced to once per event-loop turn.
    void changed();
    // The running single-step measurement, once per frame.
    void measuringTick(taktora::Id stepId, double elapsedMs);
    void errorOccurred(const QString& message);
    // A recorder time that the store refused; the run goes on.
    void stepTimeNotStored(int step, int cycle, double durationMs, const QString& message);
    void queryFailed(const QString& message);
    // A step of the last run was deleted: the recorder's own figures no longer add up.
    void runStepDeleted();
    // An undo or redo did not happen; the history is empty now.
    void undoFailed(const taktora::StepEditFailure& failure);

private:
    void scheduleChanged();
    void onStepsUpdated();
    void keepSelectionInRange();
    bool write(const std::function<void()>& work);
    bool push(std::unique_ptr<StepEditCommand> command);
    bool mayRun(std::optional<EditKind> kind) const;
    void afterHistoryRun(std::optional<EditKind> kind);
    QString defaultStepName(int nr) const;

    Database& m_db;
    Id m_sessionId = 0;
    RecordingCursor& m_cursor;
    Texts m_texts;
    StepsQuery m_stepsQuery;
    std::unique_ptr<LiveQuery<std::optional<Session>>> m_sessionQuery;
    RecordingCounts m_counts;
    int m_displayed = kCurrentRecording;
    CyclesReport m_report;
    std::vector<Id> m_runStepIds;
    RecorderState m_runState = RecorderState::Idle;
    SingleStepTimer m_timer;
    bool m_changePending = false;
    StepEditHistory* m_history = nullptr;
    int m_typingSpell = 0;
};

} // namespace taktora

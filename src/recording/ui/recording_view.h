#pragma once
#include "recording/recorder.h"
#include "store/live_query.h"
#include "store/queries.h"

#include <memory>
#include <optional>
#include <QTimer>
#include <QWidget>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace taktora {

class CounterBox;
class CycleResultsSection;
class CycleSelector;
class Database;
class RecorderPanel;
class RecordingCursor;
class RecordingSelector;
class ShellServices;
class StepRow;
class StepRowList;
class SummaryTable;

// The working area of one session: the recorder, the step list, single-step
// measuring, the recordings of the session and the analysis table. Every time
// taken is stored at once; the view only binds to live queries.
class RecordingView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxSteps = 150;
    static constexpr int kMaxCycleTabs = 999;
    static constexpr int kMinCycleSetting = 3;
    static constexpr int kNarrowWindow = 640;
    static constexpr int kCurrentRecording = -1;

    RecordingView(ShellServices& services, Id sessionId, QWidget* parent = nullptr);
    // With a database of the caller's (tests and benchmarks).
    RecordingView(ShellServices& services, Database& db, Id sessionId, QWidget* parent = nullptr);
    ~RecordingView() override;

    // The monotonic clock of the recorder and of single-step measuring.
    void setClock(MonotonicClock clock);

    Id sessionId() const { return m_sessionId; }
    const StepList& steps() const;
    int displayedRecording() const { return m_displayed; }
    void showRecording(int archive);
    int cyclesShown() const;

    RecorderPanel* recorderPanel() const { return m_panel; }
    CounterBox* stepCounter() const { return m_stepCounter; }
    CounterBox* cycleCounter() const { return m_cycleCounter; }
    CycleSelector* cycleSelector() const { return m_cycleSelector; }
    RecordingSelector* recordingSelector() const { return m_recordingSelector; }
    QLabel* stepsCountLabel() const { return m_stepsCount; }
    StepRowList* stepList() const { return m_rows; }
    QLineEdit* addStepField() const { return m_addField; }
    QPushButton* addStepButton() const { return m_addButton; }
    QPushButton* resetClockButton() const { return m_resetClock; }
    QPushButton* resetAllButton() const { return m_resetAll; }
    CycleResultsSection* cycleResults() const { return m_cycleResults; }
    QWidget* analysisSection() const { return m_analysis; }
    SummaryTable* summaryTable() const { return m_summary; }

    // Actions as from the controls (tests, keyboard shortcuts of a host).
    void addStep(const QString& text);
    void deleteStepById(Id id);
    bool dropStep(Id dragged, Id target);
    void startMeasuring(Id id);
    void stopMeasuring();
    void cancelMeasuring();
    void resetClock();
    // Asks first; `confirmed` skips the question (tests).
    void resetAll(bool confirmed = false);
    void renameRecording(int archive);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void connectRecorder();
    void retranslate();
    void scheduleRefresh();
    void refresh();
    void refreshRows(const StepList& steps);
    void refreshAnalysis(const StepList& steps, int shown);
    void updateLayoutMode();
    bool measureControlsVisible() const;
    QString rtr(const char* key, const QVariantMap& values = {}) const;
    QString defaultStepName(int nr) const;
    // Runs a store write; an error is shown at once. Returns whether it succeeded.
    bool write(const std::function<void()>& work);

    // Recorder events.
    bool onRecordingStart(int stepsPerCycle, int cycleCount);
    void onStepDone(int cycle, int step, double durationMs);
    void onSetupChanged(int stepsPerCycle, int cycleCount);
    void onCompleted(const std::vector<CycleResult>& cycles);
    void onCyclesChanged(const CyclesReport& report);

    void onRenamed(Id id, const QString& name);
    void onMoveByKey(Id id, int direction);
    void onStepCounter(int delta);
    void onCycleCounter(int delta);
    void onAddCycle();
    void updateMeasuringTime();
    void connectRow(StepRow* row);

    ShellServices& m_services;
    Database& m_db;
    RecordingCursor& m_cursor;
    Id m_sessionId = 0;
    std::unique_ptr<LiveQuery<StepList>> m_stepsQuery;
    std::unique_ptr<LiveQuery<std::optional<Session>>> m_sessionQuery;

    int m_displayed = kCurrentRecording;
    CyclesReport m_report;
    QStringList m_stepNames; // display names, as of the last refresh
    int m_softReset = 0;
    int m_hardReset = 0;
    Id m_measuring = 0;
    double m_measureStart = 0;
    QTimer m_measureFrame;
    bool m_refreshPending = false;
    std::size_t m_lastStepCount = 0;
    bool m_narrowLayout = false;

    RecorderPanel* m_panel = nullptr;
    CounterBox* m_stepCounter = nullptr;
    CounterBox* m_cycleCounter = nullptr;
    QBoxLayout* m_toolbar = nullptr;
    CycleSelector* m_cycleSelector = nullptr;
    RecordingSelector* m_recordingSelector = nullptr;
    QLabel* m_stepsCount = nullptr;
    StepRowList* m_rows = nullptr;
    QWidget* m_addLine = nullptr;
    QLineEdit* m_addField = nullptr;
    QPushButton* m_addButton = nullptr;
    QWidget* m_resetLine = nullptr;
    QPushButton* m_resetClock = nullptr;
    QPushButton* m_resetAll = nullptr;
    CycleResultsSection* m_cycleResults = nullptr;
    QWidget* m_analysis = nullptr;
    QLabel* m_analysisTitle = nullptr;
    SummaryTable* m_summary = nullptr;
};

} // namespace taktora

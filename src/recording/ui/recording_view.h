#pragma once
#include "app/services.h"
#include "recording/recorder.h"
#include "store/queries.h"
#include "store/records.h"

#include <QWidget>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace taktora {

class CounterBox;
class CycleResultsSection;
class CycleSelector;
class Database;
class StepEditHistory;
class PedalKeys;
class RecorderPanel;
class RecordingController;
class RecordingSelector;
class StepRow;
class StepRowList;
class SummaryTable;
class TemplateSection;

// The working area of one session: the recorder, the step list, single-step
// measuring, the recordings of the session and the analysis table. It draws
// its RecordingController and forwards input; questions go through the
// dialog seam. While the recorder runs the pedal keys tap wherever the focus is.
class RecordingView : public QWidget {
    Q_OBJECT
public:
    RecordingView(ShellServices& services, Id sessionId, QWidget* parent = nullptr);
    // With a database of the caller's (tests and benchmarks) and, where the page
    // has them already, the live steps of the session and its undo history.
    RecordingView(ShellServices& services, Database& db, Id sessionId, QWidget* parent = nullptr,
                  std::shared_ptr<LiveQuery<StepList>> steps = {}, StepEditHistory* history = nullptr);
    ~RecordingView() override;

    // The monotonic clock of the recorder and of single-step measuring.
    void setClock(MonotonicClock clock);

    RecordingController& controller() const { return *m_controller; }
    RecorderPanel* recorderPanel() const { return m_panel; }
    // Running or paused: leaving the page would end the run.
    bool isRunGoing() const;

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
    QPushButton* saveTemplateButton() const { return m_saveTemplate; }
    TemplateSection* templateSection() const { return m_templates; }
    CycleResultsSection* cycleResults() const { return m_cycleResults; }
    QWidget* analysisSection() const { return m_analysis; }
    SummaryTable* summaryTable() const { return m_summary; }

    // Actions as from the controls; the destructive ones ask through the dialog seam.
    void deleteStep(Id id);
    void resetClock();
    void resetAll();
    void renameRecording(int archive);
    void saveAsTemplate();
    // Replaces the steps by a template's; asks first where times would be lost.
    void applyTemplate(const QStringList& names, const QString& hint);

Q_SIGNALS:
    // The recorder started, paused, resumed, stopped or was reset.
    void runStateChanged(taktora::RecorderState state);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void connectRecorder();
    void connectRow(StepRow* row);
    void connectExclusion();
    void retranslateExclusion();
    void retranslate();
    void refresh();
    void refreshRecorder(int stepCount, int shownCurrent);
    void refreshSelectors(int shown);
    void refreshRows();
    void showObservations(StepRow* row, const Step& step, double accuracyPct);
    void refreshResults();
    void refreshAnalysis(int shown);
    void scrollToNewStep();
    void updateLayoutMode();
    bool measureControlsVisible() const;
    void onRunStateChanged(RecorderState state);
    void addStepFromField();
    // Undo and redo: the buttons of the selector row and the keys.
    QWidget* buildUndoControls();
    void retranslateUndo();
    void refreshUndo();
    void applyUndoIcons();

    ShellServices& m_services;
    const Texts m_tr;
    RecordingController* m_controller = nullptr;
    PedalKeys* m_pedal = nullptr;

    QStringList m_stepNames; // display names, as of the last refresh
    std::size_t m_lastStepCount = 0;
    bool m_narrowLayout = false;

    RecorderPanel* m_panel = nullptr;
    CounterBox* m_stepCounter = nullptr;
    CounterBox* m_cycleCounter = nullptr;
    QBoxLayout* m_toolbar = nullptr;
    CycleSelector* m_cycleSelector = nullptr;
    RecordingSelector* m_recordingSelector = nullptr;
    QLabel* m_stepsCount = nullptr;
    QToolButton* m_undo = nullptr;
    QToolButton* m_redo = nullptr;
    StepRowList* m_rows = nullptr;
    QWidget* m_addLine = nullptr;
    QLineEdit* m_addField = nullptr;
    QPushButton* m_addButton = nullptr;
    QWidget* m_resetLine = nullptr;
    QPushButton* m_resetClock = nullptr;
    QPushButton* m_resetAll = nullptr;
    QPushButton* m_saveTemplate = nullptr;
    TemplateSection* m_templates = nullptr;
    CycleResultsSection* m_cycleResults = nullptr;
    QWidget* m_analysis = nullptr;
    QLabel* m_analysisTitle = nullptr;
    SummaryTable* m_summary = nullptr;
};

} // namespace taktora

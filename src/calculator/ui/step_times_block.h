#pragma once
#include "calculator/step_stopwatch.h"
#include "recording/recorder.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace taktora {
class CycleSelector;
class RecorderPanel;
class ShellServices;
} // namespace taktora

namespace taktora::calc {

class CalcScreen;
class StepResults;
class StepRows;

// "Assembly Times" of the current tab: a compact cycle recorder, the step
// list with its times and units, the saving against the best measured
// times, the recorded cycles and the summary table. Measurements and names
// live only while the screen is open; step times go into the state.
class StepTimesBlock : public QWidget {
    Q_OBJECT
public:
    StepTimesBlock(ShellServices& services, CalcScreen& screen, QWidget* parent = nullptr);
    ~StepTimesBlock() override;

    void retranslate();
    void sync();

    // Takes the step names of a template chosen under the "Templates" toggle.
    void applyTemplate(const QStringList& stepNames);

    StepStopwatch& stopwatch() { return m_stopwatch; }
    RecorderPanel* recorder() const { return m_recorder; }
    StepRows* rows() const { return m_rows; }
    const StopwatchSaving& saving() const { return m_saving; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // A collapsible section: its head (with `beside` at its right), then its body.
    QToolButton* sectionHead(QVBoxLayout* layout, QWidget* body, bool open, QWidget* beside = nullptr);
    QWidget* counter(const char* objectName, QLabel** title, QPushButton** minus, QLabel** value,
                     QPushButton** plus);
    void buildRecorder(QVBoxLayout* layout);
    void buildSteps(QVBoxLayout* layout);
    void buildSummary(QVBoxLayout* layout);
    void setPlannedCycles(int cycles);
    void setStepCount(int count);
    void onCycles(const CyclesReport& report);
    void onCompleted(const std::vector<CycleResult>& cycles);
    void syncSaving();
    void syncResults();

    ShellServices& m_services;
    CalcScreen& m_screen;
    StepStopwatch m_stopwatch;
    StopwatchSaving m_saving;
    CyclesReport m_report;
    int m_reportGeneration = 0;
    int m_analysisGeneration = 0;
    bool m_showCost = false;

    QToolButton* m_recorderHead;
    RecorderPanel* m_recorder;
    QLabel* m_stepsTitle;
    QPushButton* m_stepsMinus;
    QLabel* m_stepsValue;
    QPushButton* m_stepsPlus;
    QLabel* m_cyclesTitle;
    QPushButton* m_cyclesMinus;
    QLabel* m_cyclesValue;
    QPushButton* m_cyclesPlus;
    QToolButton* m_stepsHead;
    QToolButton* m_costToggle;
    QLabel* m_listCyclesTitle;
    QPushButton* m_listCyclesMinus;
    QLabel* m_listCyclesValue;
    QPushButton* m_listCyclesPlus;
    CycleSelector* m_selector;
    QPushButton* m_templates;
    QWidget* m_templateSlot;
    StepRows* m_rows;
    QPushButton* m_resetClock;
    QPushButton* m_resetAll;
    QLabel* m_summary;
    QWidget* m_savingsBox;
    QLabel* m_savingsTitle;
    QLabel* m_savingsAmount;
    QLabel* m_savingsNote;
    StepResults* m_results;
};

} // namespace taktora::calc

#pragma once
#include "recording/cost_model.h"
#include "recording/recorder.h"
#include "stopwatch/local_step_list.h"

#include <map>
#include <optional>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace taktora {

class CounterBox;
class CycleResultsSection;
class Database;
class LocalStepsWidget;
class OrderFrame;
class RecorderPanel;
class SaveSessionForm;
class ShellServices;
class SummaryTable;

// The stopwatch page's cycles mode: the cycle recorder over a list of steps
// that lives only on this page, with the Steps, Cycle Results and Analysis
// widgets in the order the user chose.
class CyclesStopwatch : public QWidget {
    Q_OBJECT
public:
    CyclesStopwatch(ShellServices& services, Database& db, QWidget* parent = nullptr);

    void setClock(MonotonicClock clock);
    // While on, the widgets show their frames and can be dragged onto each other.
    void setEditingOrder(bool editing);
    // Drops widget `dragged` on widget `target` and stores the new order.
    void moveWidget(const QString& dragged, const QString& target);
    QStringList order() const { return m_order; }
    void retranslate();

    const LocalStepList& steps() const { return m_list; }
    RecorderPanel* recorderPanel() const { return m_panel; }
    CounterBox* stepCounter() const { return m_stepCounter; }
    CounterBox* cycleCounter() const { return m_cycleCounter; }
    LocalStepsWidget* stepsWidget() const { return m_steps; }
    CycleResultsSection* cycleResults() const { return m_results; }
    SummaryTable* summaryTable() const { return m_summary; }
    SaveSessionForm* saveForm() const { return m_form; }

    // The save form's "Save": the completed cycles become a new session, which then opens.
    void save();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void connectRecorder();
    void connectSteps();
    void refresh();
    void placeWidgets();
    void stopMeasuring(bool keep);
    std::vector<Step> asSteps() const;

    ShellServices& m_services;
    Database& m_db;
    MonotonicClock m_clock = steadyClockMs;
    LocalStepList m_list;
    CyclesReport m_report;
    CostSettings m_settings;
    int m_measuring = 0;
    double m_measureStart = 0;
    QTimer m_frame;
    QStringList m_order;

    RecorderPanel* m_panel = nullptr;
    SaveSessionForm* m_form = nullptr;
    CounterBox* m_stepCounter = nullptr;
    CounterBox* m_cycleCounter = nullptr;
    QVBoxLayout* m_widgetLayout = nullptr;
    std::map<QString, OrderFrame*> m_frames;
    LocalStepsWidget* m_steps = nullptr;
    CycleResultsSection* m_results = nullptr;
    QWidget* m_analysis = nullptr;
    QLabel* m_analysisTitle = nullptr;
    SummaryTable* m_summary = nullptr;
};

} // namespace taktora

#pragma once
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace taktora {
class ShellServices;
}

namespace taktora::calc {

class CalcScreen;
class StepStopwatch;
struct StopwatchSaving;

// One row per step of the current side: name, time in its unit (or the
// running time while the step is measured), unit, delete, the cost column
// and Measure / Stop / cancel; below, the row that adds a step.
class StepRows : public QWidget {
    Q_OBJECT
public:
    StepRows(ShellServices& services, CalcScreen& screen, StepStopwatch& stopwatch,
             QWidget* parent = nullptr);
    void retranslate();
    void sync();
    void setShowCost(bool show) { m_showCost = show; }
    // The block's saving: its analysed steps give each step's best time.
    void setSaving(const StopwatchSaving* saving) { m_saving = saving; }
    void setNarrow(bool narrow);
    // The step being measured, -1 when none.
    int measuring() const { return m_measuring; }
    void startMeasuring(int step);
    void stopMeasuring();
    void cancelMeasuring();
    // Tests time a measurement exactly.
    void setElapsedForTesting(std::function<double()> elapsedMs) {
        m_elapsedForTesting = std::move(elapsedMs);
    }

Q_SIGNALS:
    // The grid changed (a measurement was taken or a step removed).
    void gridChanged();

private:
    struct Row {
        QLineEdit* name;
        QLineEdit* time;
        QLabel* running;
        QComboBox* unit;
        QPushButton* remove;
        QLabel* cost;
        QPushButton* measure;
        QPushButton* stop;
        QPushButton* cancel;
    };
    void rebuild(int count);
    void addStep();
    double elapsedMs() const;
    void tick();

    ShellServices& m_services;
    CalcScreen& m_screen;
    StepStopwatch& m_stopwatch;
    QGridLayout* m_grid;
    std::vector<Row> m_rows;
    QWidget* m_addRow;
    QLineEdit* m_addName;
    QPushButton* m_add;
    bool m_showCost = false;
    const StopwatchSaving* m_saving = nullptr;
    bool m_narrow = false;
    int m_measuring = -1;
    QElapsedTimer m_elapsed;
    QTimer m_tick;
    std::function<double()> m_elapsedForTesting;
};

} // namespace taktora::calc

#pragma once
#include "recording/recorder.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace taktora {

class CyclesStopwatch;
class Database;
class LapStopwatchView;
class ShellServices;

// "Stopwatch": time a process without a recording. Cycles mode runs the cycle
// recorder over steps that live only on this page; Simple mode is a lap
// stopwatch whose laps can become a new session. Nothing is stored until then,
// except the order of the cycles mode's widgets.
class StopwatchPage : public QWidget {
    Q_OBJECT
public:
    explicit StopwatchPage(ShellServices& services, QWidget* parent = nullptr);
    // With a database of the caller's (tests).
    StopwatchPage(ShellServices& services, Database& db, QWidget* parent = nullptr);

    void setClock(MonotonicClock clock);
    bool isSimpleMode() const;
    void showSimpleMode(bool simple);

    CyclesStopwatch* cyclesMode() const { return m_cycles; }
    LapStopwatchView* simpleMode() const { return m_simple; }
    QPushButton* cyclesButton() const { return m_cyclesButton; }
    QPushButton* simpleButton() const { return m_simpleButton; }
    QPushButton* editOrderButton() const { return m_editOrder; }

private:
    void retranslate();

    ShellServices& m_services;
    QLabel* m_title = nullptr;
    QPushButton* m_cyclesButton = nullptr;
    QPushButton* m_simpleButton = nullptr;
    QPushButton* m_editOrder = nullptr;
    CyclesStopwatch* m_cycles = nullptr;
    LapStopwatchView* m_simple = nullptr;
};

} // namespace taktora

#pragma once
#include "recording/recorder.h"
#include "stopwatch/lap_stopwatch.h"

#include <QTimer>
#include <QWidget>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace taktora {

class Database;
class SaveSessionForm;
class ShellServices;

// The stopwatch page's simple mode: a lap stopwatch whose laps can become a
// new session, one step per lap.
class LapStopwatchView : public QWidget {
    Q_OBJECT
public:
    LapStopwatchView(ShellServices& services, Database& db, QWidget* parent = nullptr);

    void setClock(MonotonicClock clock);
    const LapStopwatch& stopwatch() const { return m_watch; }
    void retranslate();

    QLabel* clockLabel() const { return m_clockLabel; }
    QPushButton* startButton() const { return m_start; }
    QPushButton* stopButton() const { return m_stop; }
    QPushButton* lapButton() const { return m_lap; }
    QPushButton* resetButton() const { return m_reset; }
    QPushButton* saveAsButton() const { return m_saveAs; }
    SaveSessionForm* form() const { return m_form; }
    QWidget* lapList() const { return m_lapBox; }

    // The form's "Save": stores the session and opens it; on failure the form stays.
    void save();

private:
    void refresh();
    void refreshClock();
    void rebuildLaps();

    ShellServices& m_services;
    Database& m_db;
    LapStopwatch m_watch;
    MonotonicClock m_clock = steadyClockMs;
    QTimer m_frame;

    QLabel* m_clockLabel = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_stop = nullptr;
    QPushButton* m_lap = nullptr;
    QPushButton* m_reset = nullptr;
    QWidget* m_lapBox = nullptr;
    QLabel* m_lapTitle = nullptr;
    QVBoxLayout* m_lapRows = nullptr;
    QPushButton* m_saveAs = nullptr;
    SaveSessionForm* m_form = nullptr;
};

} // namespace taktora

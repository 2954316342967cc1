#pragma once
#include "recording/recorder.h"
#include "recording/ui/recorder_canvas.h"

#include <functional>
#include <memory>
#include <QElapsedTimer>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <vector>

class QGridLayout;
class QLabel;
class QPushButton;

namespace taktora {

class GoButton;
class ShellServices;

// The cycle recorder's panel: draws the recorder and forwards taps. A press
// anywhere on the panel that is not one of its buttons is a tap; while the
// panel has focus Space, Enter and Page Down tap as well and P pauses, so a
// presenter remote or a foot pedal can time without looking at the screen.
// A host that catches those keys for the whole window marks the panel armed.
class RecorderPanel : public QWidget {
    Q_OBJECT
public:
    // Called on "GO" before the clock starts; false or an exception keeps the recorder idle.
    using StartHandler = std::function<bool(int stepsPerCycle, int cycleCount)>;

    explicit RecorderPanel(ShellServices& services, QWidget* parent = nullptr);
    ~RecorderPanel() override;

    // Tests drive time exactly; hosts time their own measurements with the same clock.
    void setClock(MonotonicClock clock);
    double now() const;

    void setStepsPerCycle(int steps);
    void setCycleCount(int cycles);
    // Display names of the steps, already through the host's naming rule.
    void setStepNames(const QStringList& names);
    void setStartDisabled(bool disabled);
    // Soft reset: back to idle, completed cycles kept. Hard reset: completed cycles cleared too.
    void resetClock();
    void resetAll();
    // The pedal keys reach the recorder wherever the focus is: shown by an outline and the hint.
    void setArmed(bool armed);
    bool isArmed() const { return m_armed; }
    void setOfferSaveAsSession(bool offer);
    // A smaller drawing with the same behaviour.
    void setCompact(bool compact);
    bool isCompact() const { return m_compact; }
    // Shown left and right of "GO" while idle; the panel takes ownership.
    void setHostRegions(QWidget* left, QWidget* right);
    void setRecordingStartHandler(StartHandler handler) { m_startHandler = std::move(handler); }

    const Recorder& recorder() const { return m_recorder; }
    // The per-frame refresh runs only while a run is going and not paused.
    bool isRefreshing() const { return m_frame.isActive(); }

    // The panel's controls, also for tests and hosts' shortcuts.
    void pressGo();
    void tap();
    void togglePause();
    void pressStop();
    void pressReset();
    void pressAgain();

    QPushButton* goButton() const;
    QPushButton* pauseButton() const { return m_pause; }
    QPushButton* stopButton() const { return m_stop; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    void setupChanged(int stepsPerCycle, int cycleCount);
    void stepDone(int cycle, int step, double durationMs);
    void completed(const std::vector<taktora::CycleResult>& cycles);
    void cyclesChanged(const taktora::CyclesReport& report);
    void saveAsSessionRequested();
    // Recording, paused or done changed.
    void runStateChanged(taktora::RecorderState state);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    void installCallbacks();
    void retranslate();
    void restyle();
    void restyleBars();
    void syncState();
    void syncRefresh();
    void frame();
    void placeIdleRegions();
    QPushButton* makeControl(QWidget* parent);
    QRect contentRect() const;

    ShellServices& m_services;
    MonotonicClock m_clock = steadyClockMs;
    Recorder m_recorder;
    StartHandler m_startHandler;
    QStringList m_stepNames;
    bool m_compact = false;
    bool m_offerSave = false;
    bool m_armed = false;
    RecorderState m_lastState = RecorderState::Idle;

    QTimer m_frame;
    // Real time since the last accepted tap, for the short light-up (not the measured time).
    QElapsedTimer m_flash;
    RecorderCanvasCache m_canvasCache;

    QWidget* m_idle = nullptr;
    QGridLayout* m_idleLayout = nullptr;
    bool m_stacked = false;
    QPointer<QWidget> m_left;
    QPointer<QWidget> m_right;
    QWidget* m_goColumn = nullptr;
    GoButton* m_go = nullptr;
    QLabel* m_plan = nullptr;
    QWidget* m_canvasArea = nullptr;

    QWidget* m_runBar = nullptr;
    QPushButton* m_pause = nullptr;
    QPushButton* m_stop = nullptr;
    QPushButton* m_reset = nullptr;

    QWidget* m_doneBar = nullptr;
    QPushButton* m_again = nullptr;
    QPushButton* m_doneReset = nullptr;
    QPushButton* m_save = nullptr;
};

} // namespace taktora

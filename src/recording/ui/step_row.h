#pragma once
#include "store/records.h"

#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace taktora {

class ShellServices;

// One step of the recording view: drag handle, editable name, the time of
// the selected cycle, single-step measuring and delete.
class StepRow : public QWidget {
    Q_OBJECT
public:
    enum class Measuring { None, This, Other };

    StepRow(ShellServices& services, QWidget* parent = nullptr);

    Id stepId() const { return m_id; }
    // `storedName` goes through the default-name rule; a name being typed is left alone.
    void setStep(Id id, int nr, int position, const QString& storedName);
    void setTimeText(const QString& text);
    // "n / n′" of the current recording, green once n reaches n′; an empty
    // text hides it. `description` says it in words for assistive technology.
    void setObservations(const QString& text, const QString& description, bool enough);
    void setMeasuring(Measuring state);
    void setMeasureVisible(bool visible);
    void setDraggable(bool draggable);
    // Off while a run counts on the list of steps.
    void setDeleteEnabled(bool enabled);
    void setDropTarget(bool target);
    // The selected cycle's stored time: an excluded one is struck through and
    // muted, a possible outlier marked. `canExclude`: a time is there and the
    // current recording is on display.
    void setTimeMarks(bool excluded, bool candidate, bool canExclude);
    void retranslate();

    // The row's controls in the order Tab visits them.
    QList<QWidget*> focusOrder() const;

    QLabel* dragHandle() const { return m_handle; }
    QLineEdit* nameEdit() const { return m_name; }
    QLabel* timeLabel() const { return m_time; }
    QPushButton* measureButton() const { return m_measure; }
    QPushButton* stopButton() const { return m_stop; }
    QToolButton* cancelButton() const { return m_cancel; }
    QToolButton* deleteButton() const { return m_delete; }
    QLabel* outlierMark() const { return m_timeMark; }
    QAction* excludeAction() const { return m_exclude; }

Q_SIGNALS:
    void renamed(taktora::Id id, const QString& name);
    // The name field lost the focus or took Enter: the typing spell is over.
    void renameFinished(taktora::Id id);
    void deleteRequested(taktora::Id id);
    void measureRequested(taktora::Id id);
    void stopRequested(taktora::Id id);
    void cancelRequested(taktora::Id id);
    // Alt+Up / Alt+Down: the keyboard's way to reorder.
    void moveRequested(taktora::Id id, int direction);
    // The context menu or Ctrl+Shift+X on the selected cycle's time.
    void exclusionRequested(taktora::Id id, bool excluded);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restyle();
    void showStoredName();
    // Time marks (step_row_marks.cpp).
    void setUpTimeMarks();
    void showTimeMarks();

    ShellServices& m_services;
    Id m_id = 0;
    int m_nr = 0;
    int m_position = 0;
    QString m_storedName;
    bool m_dropTarget = false;
    Measuring m_measuring = Measuring::None;
    bool m_measuringShown = false;
    bool m_draggableShown = false;

    QLabel* m_handle = nullptr;
    QLineEdit* m_name = nullptr;
    QLabel* m_time = nullptr;
    QLabel* m_observations = nullptr;
    QWidget* m_measureBox = nullptr;
    QPushButton* m_measure = nullptr;
    QPushButton* m_stop = nullptr;
    QToolButton* m_cancel = nullptr;
    QToolButton* m_delete = nullptr;

    QLabel* m_timeMark = nullptr;
    QAction* m_exclude = nullptr;
    bool m_timeExcluded = false;
    bool m_timeCandidate = false;
    bool m_canExclude = false;
};

} // namespace taktora

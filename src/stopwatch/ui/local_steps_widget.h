#pragma once
#include "stopwatch/local_step_list.h"

#include <functional>
#include <map>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace taktora {

class CycleSelector;
class ShellServices;
class TemplatePicker;
class Database;

// The stopwatch page's "Steps" widget: the cycle selector with the Templates
// toggle, one row per local step (name, time, Measure, delete), the add-step
// line and the two resets. It draws a LocalStepList and reports edits.
class LocalStepsWidget : public QWidget {
    Q_OBJECT
public:
    LocalStepsWidget(ShellServices& services, Database& db, QWidget* parent = nullptr);

    // `measuringId`: the row whose single measurement runs (0: none).
    void setContent(const LocalStepList& list, int measuringId, bool wide);
    void setRunningTime(double ms);
    void retranslate();

    CycleSelector* cycleSelector() const { return m_cycles; }
    QPushButton* templatesToggle() const { return m_toggle; }
    TemplatePicker* picker() const { return m_picker; }
    QLineEdit* addField() const { return m_addField; }
    QPushButton* resetClockButton() const { return m_resetClock; }
    QPushButton* resetAllButton() const { return m_resetAll; }

Q_SIGNALS:
    void cycleChosen(int cycle);
    void addCycleRequested();
    void templateChosen(const QStringList& names);
    void renamed(int id, const QString& name);
    void deleteRequested(int id);
    void addRequested(const QString& text);
    void measureRequested(int id);
    void stopRequested();
    void cancelRequested();
    void resetClockRequested();
    void resetAllRequested();

private:
    struct Row {
        QWidget* widget = nullptr;
        QLineEdit* name = nullptr;
        QLabel* time = nullptr;
        QPushButton* measure = nullptr;
        QToolButton* cancel = nullptr;
        QToolButton* remove = nullptr;
    };
    Row& rowFor(int id);
    void addFromField();

    ShellServices& m_services;
    Database& m_db;
    CycleSelector* m_cycles = nullptr;
    QPushButton* m_toggle = nullptr;
    TemplatePicker* m_picker = nullptr;
    QVBoxLayout* m_rowLayout = nullptr;
    std::map<int, Row> m_rows;
    int m_measuring = 0;
    QWidget* m_addLine = nullptr;
    QLineEdit* m_addField = nullptr;
    QPushButton* m_addButton = nullptr;
    QWidget* m_resetLine = nullptr;
    QPushButton* m_resetClock = nullptr;
    QPushButton* m_resetAll = nullptr;
};

} // namespace taktora

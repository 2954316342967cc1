#pragma once
#include "calculator/calc_snapshots.h"
#include "calculator/calc_state.h"

#include <functional>
#include <QObject>
#include <vector>

namespace taktora {
class Database;
class Preferences;
} // namespace taktora

namespace taktora::calc {

// The calculator state of one open calculator screen. It reads the stored
// state on creation (then takes a pending link) and writes the whole state
// back after every change.
class CalcStateHolder : public QObject {
    Q_OBJECT
public:
    using Updater = std::function<CalcState(const CalcState&)>;

    CalcStateHolder(Database& db, Preferences& prefs, QObject* parent = nullptr);

    const CalcState& state() const { return m_state; }
    bool isDemo() const { return m_demo; }

    // Applies `update` to the state as it is: step count, steps, investment
    // items added or removed, an imported recording, links.
    void setState(const Updater& update);
    // A value typed by the user (a field of either side, a cost field, the
    // deadline, the description, an investment's name or amount, a step time
    // or unit, the target KPI list): while the demo state is shown it applies
    // to the empty state instead, so the user starts from zeros.
    void editState(const Updater& update);
    // Back to the demo state, without link; the stored entry then holds it.
    void resetState();

    // Scenario operations. Each throws Error with a catalog message when the
    // database fails; the state then stays as it was.
    Id saveSnapshot(const QString& typedName);
    // False, and nothing changes, where no such snapshot exists.
    bool loadSnapshot(Id id);
    void deleteSnapshot(Id id);
    std::vector<SnapshotInfo> listSnapshots();
    // True while a scenario operation runs (the panel shows it busy).
    bool busy() const { return m_busy; }

    void linkSession(Id sessionId);
    void unlinkSession();

    Database& database() const { return m_db; }

Q_SIGNALS:
    void stateChanged();
    void busyChanged(bool busy);

private:
    void replace(CalcState next);
    void persist();
    void takePendingLink();
    void setBusy(bool busy);
    // Runs a scenario operation with the busy flag set, also when it throws.
    void whileBusy(const std::function<void()>& operation);

    Database& m_db;
    Preferences& m_prefs;
    CalcState m_state;
    bool m_demo = true;
    bool m_busy = false;
};

} // namespace taktora::calc

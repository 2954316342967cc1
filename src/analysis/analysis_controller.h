#pragma once
#include "analysis/chart_config_ops.h"
#include "analysis/section_arrangement.h"
#include "calculator/calc_state.h"
#include "store/edit_history.h"
#include "store/live_query.h"
#include "store/queries.h"

#include <memory>
#include <optional>
#include <QObject>
#include <QSet>
#include <vector>

namespace taktora {
class Preferences;
}

namespace taktora::analysis {

using SharedSteps = std::shared_ptr<const std::vector<Step>>;

// The state of the analysis page without its widgets: the recordings, the
// chosen one and its data through live queries, which of its recordings is
// analysed, and the arrangement of the sections. Widgets draw it and forward
// the user's input here.
class AnalysisController : public QObject {
    Q_OBJECT
public:
    AnalysisController(Database& db, Preferences& prefs, QObject* parent = nullptr);
    ~AnalysisController() override;

    // All recordings, newest first.
    const std::vector<Session>& sessions() const;
    // The remembered recording, else (also when it was deleted) the newest; 0 without recordings.
    Id chosenSessionId() const { return m_chosen; }
    const Session* chosenSession() const;
    // Remembers the choice and starts again at its current recording.
    void chooseSession(Id id);

    // The chosen recording's steps as stored and as seen for the chosen recording.
    const SharedSteps& storedSteps() const { return m_stored; }
    const SharedSteps& steps() const { return m_seen; }
    bool hasCurrentData() const { return m_currentData; }
    int archiveCount() const { return m_archives; }
    bool chosenHasData() const { return m_currentData || m_archives > 0; }
    // kCurrentRecording or an archived recording's position.
    int chosenRecording() const { return m_recording; }
    void chooseRecording(int recording);
    const ChartConfigList& chartConfigs() const;
    // The calculator state when it is linked to the chosen recording.
    const std::optional<calc::CalcState>& linkedCalcState() const { return m_calcState; }

    const SectionArrangement& arrangement() const { return m_arrangement; }
    // Built-in sections whose content exists on this page (all but the ones still to come).
    void setOffered(const QSet<QString>& ids);
    SectionContext sectionContext() const;
    QStringList drawnSections() const;
    QStringList hiddenSections() const;
    void toggleCollapsed(const QString& id);
    void setHidden(const QString& id, bool hidden);
    void toggleWidth(const QString& id);
    // Drag and drop: `dragged` takes the place `target` had. False when nothing changed.
    bool moveSection(const QString& dragged, const QString& target);
    // Keyboard: one drawn section earlier (-1) or later (+1).
    bool moveSectionBy(const QString& id, int direction);

    // A quick change from a user chart's header; a failure is announced.
    void changeChart(Id configId, ChartField field, const QString& value);

    bool editMode() const { return m_editMode; }
    void setEditMode(bool on);

    // The page's undoable edits (waste marks, notes, value categories) of the
    // chosen recording; choosing another recording starts afresh.
    EditHistory& history() { return m_history; }

Q_SIGNALS:
    void sessionsChanged();
    // Steps, the session record, configurations or the chosen recording changed.
    void dataChanged();
    void arrangementChanged();
    void editModeChanged(bool editing);
    void queryFailed(const QString& message);
    void writeFailed(const QString& message);

private:
    void onSessions();
    void bindSession(Id id);
    void onSteps();
    void onConfigs();
    void rebuildSeen();
    void readCalcState();

    Database& m_db;
    Preferences& m_prefs;
    SectionArrangement m_arrangement;
    std::unique_ptr<LiveQuery<std::vector<Session>>> m_sessions;
    std::unique_ptr<LiveQuery<StepList>> m_stepsQuery;
    std::unique_ptr<LiveQuery<ChartConfigList>> m_configs;
    Id m_chosen = 0;
    int m_recording = -1;
    SharedSteps m_stored;
    SharedSteps m_seen;
    bool m_currentData = false;
    int m_archives = 0;
    std::optional<calc::CalcState> m_calcState;
    QSet<QString> m_offered;
    bool m_editMode = false;
    EditHistory m_history;
};

} // namespace taktora::analysis

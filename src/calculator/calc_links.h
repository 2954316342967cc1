#pragma once
#include "calculator/linked_recording.h"
#include "store/queries.h"

#include <map>
#include <memory>
#include <optional>
#include <QObject>
#include <vector>

namespace taktora::calc {

class CalcStateHolder;

// The recordings an open calculator screen follows: the linked recording
// (imported into the current side once per screen and id, valued as a time
// saving, named on the link chip) and the recordings of the target KPI
// entries (live values, the target side's NWZZ).
class CalcLinks : public QObject {
    Q_OBJECT
public:
    explicit CalcLinks(CalcStateHolder& holder, QObject* parent = nullptr);
    ~CalcLinks() override;

    // The linked recording, nothing without a link or when it no longer exists.
    const std::optional<Session>& linkedSession() const;
    // Its steps in step order; empty without a linked recording.
    const std::vector<Step>& linkedSteps() const;
    // Gap, best and saving of the linked recording under the current state.
    LinkedSaving linkedSaving() const;

    // Per target KPI entry, the live value it shows (parallel to `zielKennzahlen`).
    const std::vector<std::optional<double>>& liveValues() const { return m_live; }
    // The process name of a recording a target KPI entry links to; nothing when gone.
    std::optional<QString> recordingName(Id id) const;

Q_SIGNALS:
    // Linked recording, its steps or the live values changed.
    void changed();

private:
    struct Watch;
    std::unique_ptr<Watch> watch(Id id);
    void update();
    void syncWatches();
    void importLinked();
    void refreshLive();

    CalcStateHolder& m_holder;
    std::unique_ptr<Watch> m_linked;
    std::vector<Step> m_linkedSteps;
    std::map<Id, std::unique_ptr<Watch>> m_targets;
    std::map<Id, std::vector<Step>> m_targetSteps;
    std::optional<Id> m_lastImported;
    std::vector<std::optional<double>> m_live;
    bool m_updating = false;
    bool m_again = false;
};

} // namespace taktora::calc

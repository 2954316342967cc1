#pragma once
#include "calculator/calc_snapshots.h"
#include "store/records.h"

#include <optional>
#include <QString>
#include <vector>

// What the calculator header's link chip, recording picker and scenario panel show.
namespace taktora::calc {

struct LinkChip {
    bool linked = false; // false: the header shows "Link recording" instead
    QString processName;
    QString menuTitle; // process name, " · ", recording date
};

// `linkedSession` is the linked recording as read, nothing when it is gone.
LinkChip linkChip(std::optional<Id> linkedId, const std::optional<Session>& linkedSession);

struct PickerRow {
    Id id = 0;
    QString processName;
    QString detail; // recording date, " · ", employee or "No employee"
    bool linked = false;
};

// Every recording, newest creation first.
std::vector<PickerRow> recordingPickerRows(const std::vector<Session>& sessions, std::optional<Id> linkedId);

struct ScenarioRow {
    Id id = 0;
    QString name;
    QString created; // German date and time
};

std::vector<ScenarioRow> scenarioRows(const std::vector<SnapshotInfo>& snapshots);

} // namespace taktora::calc

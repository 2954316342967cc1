/*
 * Turns sessions and saved scenarios into the plain rows that the calculator header's link chip,
 * recording picker and scenario panel show. Each function builds new values from its arguments and
 * keeps no state of its own between calls.
 */
#include "calculator/calc_panels.h"

#include "calculator/calc_format.h"
#include "i18n/catalog.h"

#include <algorithm>

namespace taktora::calc {

namespace {
const QString kSeparator = QStringLiteral(" · ");
}

LinkChip linkChip(std::optional<Id> linkedId, const std::optional<Session>& linkedSession) {
    LinkChip chip;
    // The chip stays unlinked unless a session was read and its id matches the id the state names.
    // A read that returned another recording, or a link whose recording is gone, both give the
    // unlinked chip.
    if (!linkedId || !linkedSession || linkedSession->id != *linkedId)
        return chip;
    chip.linked = true;
    chip.processName = linkedSession->prozess;
    chip.menuTitle = linkedSession->prozess + kSeparator + linkedSession->aufnahmedatum;
    return chip;
}

std::vector<PickerRow> recordingPickerRows(const std::vector<Session>& sessions, std::optional<Id> linkedId) {
    std::vector<const Session*> order;
    order.reserve(sessions.size());
    for (const Session& s : sessions)
        order.push_back(&s);
    // Pointers are sorted, so `sessions` stays untouched. Newest createdAt comes first, and equal
    // creation times fall back to the larger id first, which fixes the order of ties.
    std::stable_sort(order.begin(), order.end(), [](const Session* a, const Session* b) {
        return a->createdAt != b->createdAt ? a->createdAt > b->createdAt : a->id > b->id;
    });
    // Looked up once, outside the loop, and reused for every row with an empty employee.
    const QString noEmployee = i18n::tr(QStringLiteral("calc.noEmployee"), {}, QStringLiteral("calculator"));
    std::vector<PickerRow> rows;
    rows.reserve(order.size());
    for (const Session* s : order) {
        PickerRow row;
        row.id = s->id;
        row.processName = s->prozess;
        row.detail = s->aufnahmedatum + kSeparator + (s->mitarbeiter.isEmpty() ? noEmployee : s->mitarbeiter);
        row.linked = linkedId && *linkedId == s->id;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<ScenarioRow> scenarioRows(const std::vector<SnapshotInfo>& snapshots) {
    std::vector<ScenarioRow> rows;
    rows.reserve(snapshots.size());
    for (const SnapshotInfo& s : snapshots)
        rows.push_back({s.id, s.name, formatGermanDateTime(s.createdAt)});
    return rows;
}

} // namespace taktora::calc

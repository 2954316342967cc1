/*
 * Pure edits and view builders for the target KPI list in CalcState. Each edit copies the state,
 * changes one entry and returns the copy; a refused edit returns an unchanged copy of the input.
 * The live path runs in a fixed order: targetKpiRecordings picks the readable linked recordings,
 * liveTargetValues turns each entry into an optional figure, liveTargetNwzz reads the NWZZ figure
 * from that vector, and targetKpiRows formats rows from the same vector index by index. The rule
 * that a key appears at most once is shared through usedByOther by the key edits, the add row and
 * each row's option list.
 */
#include "calculator/target_kpis.h"

#include "calculator/calc_format.h"
#include "calculator/measured_kpis.h"
#include "i18n/catalog.h"
#include "recording/number_format.h"

#include <algorithm>

namespace taktora::calc {
namespace {

const QString kNs = QStringLiteral("calculator");

// An index is editable only when it is in range and its entry is unlocked; -1 or an index past the
// end is refused the same way as a locked entry.
bool editable(const CalcState& state, int index) {
    return index >= 0 && index < static_cast<int>(state.zielKennzahlen.size()) &&
           !state.zielKennzahlen[static_cast<std::size_t>(index)].locked;
}

// Whether any entry other than position `except` already has `key`; passing -1 checks every entry,
// which is how additions test for duplicates. Example: entries [nwzz, oee], key oee, except 1
// gives false, so entry 1 may keep its own key.
bool usedByOther(const CalcState& state, const QString& key, int except) {
    for (std::size_t i = 0; i < state.zielKennzahlen.size(); ++i) {
        if (static_cast<int>(i) != except && state.zielKennzahlen[i].key == key)
            return true;
    }
    return false;
}

// Linear lookup of a key's display info; null when the catalogue lacks the key, and the row
// builder then falls back to the raw key.
const KpiInfo* infoOf(const std::vector<KpiInfo>& catalogue, const QString& key) {
    const auto it =
        std::find_if(catalogue.begin(), catalogue.end(), [&](const KpiInfo& k) { return k.key == key; });
    return it == catalogue.end() ? nullptr : &*it;
}

} // namespace

// Refused when the entry is locked or out of range, the key is unknown to findKpi, or another
// entry already holds it; only the key changes, so the stored value and link carry over.
CalcState setTargetKpiKey(const CalcState& state, int index, const QString& key) {
    if (!editable(state, index) || !findKpi(key) || usedByOther(state, key, index))
        return state;
    CalcState next = state;
    next.zielKennzahlen[static_cast<std::size_t>(index)].key = key;
    return next;
}

// Text that does not parse as a decimal is stored as 0. Clearing the link stops a live figure from
// overriding the typed value.
CalcState setTargetKpiValue(const CalcState& state, int index, const QString& typed) {
    if (!editable(state, index))
        return state;
    CalcState next = state;
    auto& entry = next.zielKennzahlen[static_cast<std::size_t>(index)];
    entry.value = numbers::parseNumber(typed, numbers::NumberKind::Decimal).value_or(0.0);
    entry.linkedSessionId.reset();
    return next;
}

// Checks only the range, not editable, because the lock must still be switchable on a locked
// entry.
CalcState toggleTargetKpiLock(const CalcState& state, int index) {
    if (index < 0 || index >= static_cast<int>(state.zielKennzahlen.size()))
        return state;
    CalcState next = state;
    auto& entry = next.zielKennzahlen[static_cast<std::size_t>(index)];
    entry.locked = !entry.locked;
    return next;
}

// editable has already bounded the index, so the erase stays in range.
CalcState removeTargetKpi(const CalcState& state, int index) {
    if (!editable(state, index))
        return state;
    CalcState next = state;
    next.zielKennzahlen.erase(next.zielKennzahlen.begin() + index);
    return next;
}

CalcState addTargetKpi(const CalcState& state, const QString& key) {
    // Passing -1 makes every existing entry count, so an added key can never duplicate one already
    // in the list.
    if (!findKpi(key) || usedByOther(state, key, -1))
        return state;
    CalcState next = state;
    TargetKpiEntry entry;
    entry.key = key;
    next.zielKennzahlen.push_back(std::move(entry));
    return next;
}

// Keeps first-seen order and skips repeats, stopping at kMaxLiveRecordings distinct ids; e.g.
// links 7, 7, 3 give [7, 3]. An entry linking to a sixth distinct recording is therefore never
// read by liveTargetValues.
std::vector<Id> targetKpiRecordings(const CalcState& state) {
    std::vector<Id> ids;
    for (const auto& entry : state.zielKennzahlen) {
        if (!entry.linkedSessionId || std::find(ids.begin(), ids.end(), *entry.linkedSessionId) != ids.end())
            continue;
        ids.push_back(*entry.linkedSessionId);
        if (static_cast<int>(ids.size()) == kMaxLiveRecordings)
            break;
    }
    return ids;
}

std::vector<std::optional<double>> liveTargetValues(const CalcState& state,
                                                    const std::map<Id, std::vector<Step>>& stepsByRecording,
                                                    const ConditionResults& ziel) {
    const std::vector<Id> readable = targetKpiRecordings(state);
    std::map<Id, std::optional<MeasuredKpis>> measured; // computed once per recording
    // One slot per entry, so indices line up with zielKennzahlen and with the rows built later.
    std::vector<std::optional<double>> out(state.zielKennzahlen.size());
    for (std::size_t i = 0; i < state.zielKennzahlen.size(); ++i) {
        const auto& entry = state.zielKennzahlen[i];
        if (entry.locked || !entry.linkedSessionId)
            continue;
        const Id id = *entry.linkedSessionId;
        const auto steps = stepsByRecording.find(id);
        // Skipped when the recording is beyond the read limit, absent from the map or has no
        // steps; the slot stays empty and the row shows the stored value.
        if (std::find(readable.begin(), readable.end(), id) == readable.end() ||
            steps == stepsByRecording.end() || steps->second.empty())
            continue;
        const KpiDefinition* def = findKpi(entry.key);
        if (!def)
            continue;
        // Calculated figures come from the condition results rather than the recording's steps,
        // though the recording must still be readable and have steps.
        if (def->source == KpiSource::Calculated) {
            out[i] = conditionValue(ziel, entry.key);
            continue;
        }
        // measuredKpis runs at most once per recording even when several entries share it; an
        // empty result is cached as well, so it is not recomputed for the next entry.
        auto hit = measured.find(id);
        if (hit == measured.end())
            hit = measured.emplace(id, measuredKpis(steps->second)).first;
        if (hit->second)
            out[i] = hit->second->value(entry.key);
    }
    return out;
}

// Only the first unlocked, linked nwzz entry counts: a missing, zero or negative live value there
// returns nothing instead of trying later nwzz entries. Indices beyond `live` read as nothing.
std::optional<double> liveTargetNwzz(const CalcState& state, const std::vector<std::optional<double>>& live) {
    for (std::size_t i = 0; i < state.zielKennzahlen.size(); ++i) {
        const auto& entry = state.zielKennzahlen[i];
        if (entry.key != u"nwzz" || entry.locked || !entry.linkedSessionId)
            continue;
        if (i < live.size() && live[i] && *live[i] > 0)
            return live[i];
        return std::nullopt;
    }
    return std::nullopt;
}

std::vector<TargetKpiRow> targetKpiRows(const CalcState& state, const std::vector<KpiInfo>& catalogue,
                                        const std::vector<std::optional<double>>& live,
                                        const RecordingName& recordingName) {
    std::vector<TargetKpiRow> rows;
    for (std::size_t i = 0; i < state.zielKennzahlen.size(); ++i) {
        const auto& entry = state.zielKennzahlen[i];
        TargetKpiRow row;
        row.key = entry.key;
        const KpiInfo* info = infoOf(catalogue, entry.key);
        row.label = info ? info->label : entry.key;
        row.unit = info ? info->unit : QString();
        // A live value hides the stored one; a shown value of exactly 0 leaves the text empty so
        // the field shows its placeholder.
        const std::optional<double> liveValue = i < live.size() ? live[i] : std::nullopt;
        row.live = liveValue.has_value();
        const double shown = liveValue.value_or(entry.value);
        row.valueText = shown == 0 ? QString() : formatPlainNumber(shown);
        if (entry.linkedSessionId) {
            // When the name callback is empty or returns nothing, the fallback text carries the
            // numeric id instead.
            const auto name = recordingName ? recordingName(*entry.linkedSessionId) : std::nullopt;
            const QString text =
                name ? *name
                     : i18n::tr(QStringLiteral("calc.sessionFallback"),
                                {{QStringLiteral("id"), QString::number(*entry.linkedSessionId)}}, kNs);
            row.linkText = QLatin1Char('(') + text + QLatin1Char(')');
        }
        row.locked = entry.locked;
        row.lockLabel =
            i18n::tr(entry.locked ? QStringLiteral("calc.unlock") : QStringLiteral("calc.lock"), {}, kNs);
        row.removeLabel =
            i18n::tr(QStringLiteral("calc.removeKennzahl"), {{QStringLiteral("label"), row.label}}, kNs);
        // A key missing from the catalogue still gets an enabled option for itself, placed first,
        // so the selector can show the current key.
        if (!info)
            row.options.push_back({entry.key, entry.key, true});
        for (const KpiInfo& k : catalogue)
            row.options.push_back({k.key, k.label, !usedByOther(state, k.key, static_cast<int>(i))});
        rows.push_back(std::move(row));
    }
    return rows;
}

// Only keys no entry uses are offered; the first of them is preselected, and the row hides once
// every catalogue key is taken.
TargetKpiAddRow targetKpiAddRow(const CalcState& state, const std::vector<KpiInfo>& catalogue) {
    TargetKpiAddRow add;
    for (const KpiInfo& k : catalogue) {
        if (usedByOther(state, k.key, -1))
            continue;
        const QString unit = k.unit.isEmpty() ? QStringLiteral("–") : k.unit;
        add.options.push_back({k.key, k.label + QStringLiteral(" (") + unit + QLatin1Char(')'), true});
    }
    add.visible = !add.options.empty();
    if (add.visible)
        add.preselected = add.options.front().key;
    return add;
}

} // namespace taktora::calc

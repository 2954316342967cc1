/*
 * Saves, lists, loads and removes calculator scenarios as JSON rows of one table, writing audit
 * entries on create and remove. Each row holds the name, the whole CalcState as written by toJson,
 * and createdAt and updatedAt from nowMs. Loading merges the stored state over the demo state, and
 * the link search reads every row's state directly.
 */
#include "calculator/calc_snapshots.h"

#include "calculator/calc_format.h"
#include "i18n/catalog.h"
#include "store/audit.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/error.h"
#include "store/text_clean.h"

namespace taktora::calc {
namespace {

const std::string kTable = "calcSnapshots";

std::int64_t readTime(const Json& record, const char* name) {
    const auto it = record.find(name);
    // A missing or non-numeric time reads as 0 instead of throwing.
    return it != record.end() && it->is_number() ? it->get<std::int64_t>() : 0;
}

} // namespace

QString snapshotName(const QString& typed, std::int64_t nowMs) {
    QString name = typed.trimmed();
    // Only a name that is blank after trimming gets the dated default.
    if (name.isEmpty())
        name =
            i18n::tr(QStringLiteral("calc.scenarioDefault"),
                     {{QStringLiteral("date"), formatGermanDateTime(nowMs)}}, QStringLiteral("calculator"));
    return cleanText(name, kSnapshotNameLimit);
}

Id insertSnapshot(Database& db, const QString& name, const CalcState& state) {
    Json record = Json::object();
    record["name"] = toStd(name);
    record["state"] = toJson(state);
    const std::int64_t now = nowMs();
    record["createdAt"] = now;
    record["updatedAt"] = now;
    const Id id = db.insert(kTable, record);
    // The audit entry after the create carries only the name, not the state, and the before value
    // is null.
    Json after = Json::object();
    after["name"] = record["name"];
    logChange(db, "snapshot", id, "create", nullptr, after);
    return id;
}

std::vector<SnapshotInfo> readSnapshots(Database& db) {
    std::vector<SnapshotInfo> out;
    for (const Json& record : db.orderedBy(kTable, "createdAt", true)) {
        SnapshotInfo info;
        // A row without an id reads as 0.
        info.id = record.value("id", Id{0});
        const auto name = record.find("name");
        if (name != record.end() && name->is_string())
            info.name = toQString(name->get<std::string>());
        info.createdAt = readTime(record, "createdAt");
        info.updatedAt = readTime(record, "updatedAt");
        out.push_back(std::move(info));
    }
    return out;
}

std::optional<CalcState> readSnapshotState(Database& db, Id id) {
    const auto record = db.get(kTable, id);
    if (!record)
        return std::nullopt;
    const auto state = record->find("state");
    if (state == record->end() || !state->is_object())
        throw Error(QStringLiteral("Snapshot %1 holds no calculator state.").arg(id));
    // Members the snapshot lacks come from the demo state, not the empty state.
    return mergeStoredState(*state, demoState());
}

bool removeSnapshot(Database& db, Id id) {
    return removeLogged(db, kTable, "snapshot", id);
}

std::vector<Json> snapshotsLinkedTo(Database& db, Id sessionId) {
    std::vector<Json> out;
    for (Json& record : db.all(kTable)) {
        const auto state = record.find("state");
        if (state == record.end() || !state->is_object())
            continue;
        const auto link = state->find("linkedSessionId");
        // The stored value is compared as a double, so an integer 7 and a float 7.0 both match
        // session 7.
        if (link != state->end() && link->is_number() &&
            link->get<double>() == static_cast<double>(sessionId))
            out.push_back(std::move(record));
    }
    return out;
}

} // namespace taktora::calc

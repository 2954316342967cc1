/*
 * Reads, watches and writes waste tags in the mudaTags table, and each write leaves an audit entry
 * through insertLogged, removeLogged or logChange. The compound edits run in one transaction over
 * mudaTags and auditLog. They look the tag up inside that transaction, so the check and the write
 * see the same stored state.
 */
#include "store/muda_tag_ops.h"

#include "store/audit.h"
#include "store/database.h"
#include "store/error.h"
#include "store/record_codec.h"
#include "store/text_clean.h"

namespace taktora {
namespace {

const std::string kTable = "mudaTags";
const std::string kEntity = "mudaTag";

// The fields carry no id, so the id returned by insert is the one logged, with no previous value
// for a create.
Id insertLogged(Database& db, const MudaTag& tag) {
    const Json fields = mudaTagToJson(tag);
    const Id id = db.insert(kTable, fields);
    logChange(db, kEntity, id, "create", nullptr, fields);
    return id;
}

} // namespace

MudaTagList readMudaTags(Database& db, Id sessionId) {
    MudaTagList out;
    // Id 0 names no session, so no query is made.
    if (sessionId == 0)
        return out;
    for (const Json& r : db.where(kTable, "sessionId", sessionId))
        out.push_back(mudaTagFromJson(r));
    return out;
}

std::unique_ptr<LiveQuery<MudaTagList>> watchMudaTags(Database& db, Id sessionId) {
    return std::make_unique<LiveQuery<MudaTagList>>(
        db, std::set<std::string>{kTable},
        [sessionId](Database& d, const ChangeSet&) { return readMudaTags(d, sessionId); });
}

std::optional<MudaTag> findMudaTag(Database& db, Id sessionId, Id stepId, const QString& type) {
    // The query goes by stepId and then filters by session and type; if several tags match, the
    // first one returned wins.
    for (const Json& r : db.where(kTable, "stepId", stepId)) {
        MudaTag tag = mudaTagFromJson(r);
        if (tag.sessionId == sessionId && tag.type == type)
            return tag;
    }
    return std::nullopt;
}

Id addMudaTag(Database& db, Id sessionId, Id stepId, const QString& type, const QString& note) {
    return insertLogged(db, MudaTag{0, sessionId, stepId, type, cleanText(note, kMudaNoteLimit)});
}

bool removeMudaTag(Database& db, Id id) {
    return removeLogged(db, kTable, kEntity, id);
}

std::optional<Id> replaceMudaTagNote(Database& db, Id sessionId, Id stepId, const QString& type,
                                     const QString& note) {
    std::optional<Id> replaced;
    db.transaction({kTable, "auditLog"}, [&] {
        const auto old = findMudaTag(db, sessionId, stepId, type);
        // With no stored tag nothing is written and the result stays nullopt.
        if (!old)
            return;
        removeMudaTag(db, old->id);
        replaced = insertLogged(db, MudaTag{0, sessionId, stepId, type, cleanText(note, kMudaNoteLimit)});
    });
    return replaced;
}

void restoreMudaTag(Database& db, Id sessionId, Id stepId, const QString& type,
                    const std::optional<MudaTag>& expected, const std::optional<MudaTag>& wanted) {
    db.transaction({kTable, "auditLog"}, [&] {
        if (!db.get("steps", stepId))
            throw Error("The step of this waste mark no longer exists");
        const auto stored = findMudaTag(db, sessionId, stepId, type);
        // Absent and nullopt count as a match; otherwise the stored tag must compare equal to
        // `expected`.
        if (stored != expected)
            throw Error("This waste mark was changed elsewhere");
        if (stored)
            removeMudaTag(db, stored->id);
        if (!wanted)
            return;
        MudaTag tag = *wanted;
        tag.note = cleanText(tag.note, kMudaNoteLimit);
        Json fields = mudaTagToJson(tag);
        // The id is put back explicitly so the restored tag keeps its old id, unlike addMudaTag,
        // where the database picks one.
        fields["id"] = tag.id;
        db.insert(kTable, fields);
        // The audit entry gets the fields without the id, because mudaTagToJson leaves the id out.
        logChange(db, kEntity, tag.id, "create", nullptr, mudaTagToJson(tag));
    });
}

} // namespace taktora

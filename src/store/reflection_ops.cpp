/*
 * Writes reflections. Each write normalises the content with normalisedContent, encodes it with
 * the codec, stamps `updatedAt` with nowMs, writes through Database and then logs the before and
 * after JSON with logChange. saveReflection either inserts a new entry or, for an entry without a
 * recording, overwrites the one that dayEntryWithoutRecording finds for the same date.
 * updateReflection and setReflectionAnswer read the stored record first and write nothing when it
 * is missing.
 */
#include "store/reflection_ops.h"

#include "store/audit.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/reflection_codec.h"
#include "store/text_clean.h"

namespace taktora {
namespace {

const std::string kTable = "reflections";
const std::string kEntity = "reflection";

// The entry of `date` that belongs to no recording, if there is one.
std::optional<Json> dayEntryWithoutRecording(Database& db, const QString& date) {
    // Returns the first match in the order db.where yields, so if a date ever holds several
    // entries without a recording, only that first one is updated. Moving out is allowed because
    // `r` refers into the temporary result that the loop owns.
    for (Json& r : db.where(kTable, "date", toStd(date)))
        if (reflectionFromJson(r).sessionId == 0)
            return std::move(r);
    return std::nullopt;
}

} // namespace

Reflection normalisedContent(const Reflection& content) {
    // Starts from a default Reflection, so id, date, sessionId and the timestamps stay at their
    // defaults; callers copy back the ones they need.
    Reflection out;
    for (Question q : kQuestions)
        out.answer(q) = cleanText(content.answer(q), kAnswerLimit);
    out.measurability = content.measurability;
    out.kpis = content.kpis;
    if (content.customKpis) {
        std::vector<CustomKpiValue> list;
        for (const CustomKpiValue& v : *content.customKpis)
            list.push_back(
                {cleanText(v.name, kCustomKpiNameLimit), v.value, cleanText(v.unit, kCustomKpiUnitLimit)});
        out.customKpis = std::move(list);
    }
    return out;
}

Id saveReflection(Database& db, const Reflection& content) {
    Reflection r = normalisedContent(content);
    // Date and recording are not part of the normalised content. Without these two lines the day
    // lookup and the `sessionId == 0` check would only ever see defaults.
    r.date = content.date;
    r.sessionId = content.sessionId;
    const auto now = nowMs();
    const Json after = reflectionContentToJson(r);
    if (r.sessionId == 0) {
        if (const auto existing = dayEntryWithoutRecording(db, r.date)) {
            const Id id = reflectionFromJson(*existing).id;
            Json write = after;
            write["updatedAt"] = now;
            // The removal list drops optional parts that the new content lacks. `createdAt` is not
            // in `write`, so the entry keeps its original creation time.
            db.update(kTable, id, write, reflectionOptionalFields());
            logChange(db, kEntity, id, "update", *existing, after);
            return id;
        }
    }
    r.createdAt = now;
    r.updatedAt = now;
    const Json record = reflectionToJson(r);
    const Id id = db.insert(kTable, record);
    // Timestamps are taken out so that the creation entry in the audit log holds content, date and
    // recording only.
    Json created = record;
    created.erase("createdAt");
    created.erase("updatedAt");
    logChange(db, kEntity, id, "create", nullptr, created);
    return id;
}

void updateReflection(Database& db, Id id, const Reflection& content) {
    const auto before = db.get(kTable, id);
    if (!before)
        return;
    const Json after = reflectionContentToJson(normalisedContent(content));
    Json write = after;
    write["updatedAt"] = nowMs();
    db.update(kTable, id, write, reflectionOptionalFields());
    logChange(db, kEntity, id, "update", *before, after);
}

bool setReflectionAnswer(Database& db, Id id, Question question, const QString& text) {
    const auto before = db.get(kTable, id);
    if (!before)
        return false;
    const Json change = reflectionAnswerChange(question, cleanText(text, kAnswerLimit));
    Json write = change;
    write["updatedAt"] = nowMs();
    // No removal list here: only the answer and `updatedAt` change, and every other stored field
    // stays as it is.
    db.update(kTable, id, write);
    // `after` is `before` with the change merged in. Both carry the old `updatedAt`, so the logged
    // difference is the answer alone.
    Json after = *before;
    for (const auto& [name, value] : change.items())
        after[name] = value;
    logChange(db, kEntity, id, "update", *before, after);
    return true;
}

bool deleteReflection(Database& db, Id id) {
    return removeLogged(db, kTable, kEntity, id);
}

} // namespace taktora

/*
 * Stores named lists of step names in the "stepTemplates" table and logs each create and delete
 * through the audit helpers. Names are cleaned before they are stored, and createdAt is stamped
 * with the current time. readStepTemplates decodes every stored document in createdAt order.
 * watchStepTemplates wraps that read in a LiveQuery over the same table.
 */
#include "store/step_templates.h"

#include "store/audit.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/session_ops.h"
#include "store/text_clean.h"

namespace taktora {
namespace {

const std::string kTable = "stepTemplates";
const std::string kEntity = "template";

// Decodes loosely: a field that is missing or of the wrong type keeps its default.
StepTemplate templateFromJson(const Json& doc) {
    StepTemplate t;
    t.id = doc.value("id", Id(0));
    if (const auto it = doc.find("name"); it != doc.end() && it->is_string())
        t.name = toQString(it->get<std::string>());
    if (const auto it = doc.find("steps"); it != doc.end() && it->is_array()) {
        for (const Json& s : *it)
            t.steps.append(s.is_string() ? toQString(s.get<std::string>()) : QString());
    }
    if (const auto it = doc.find("createdAt"); it != doc.end() && it->is_number())
        t.createdAt = it->get<std::int64_t>();
    return t;
}

} // namespace

Id saveStepTemplate(Database& db, const QString& name, const QStringList& steps) {
    Json names = Json::array();
    for (const QString& s : steps)
        names.push_back(toStd(cleanText(s, kNameLimit)));
    Json record = Json::object();
    record["name"] = toStd(cleanText(name, kNameLimit));
    record["steps"] = names;
    // createdAt is the key readStepTemplates sorts on.
    record["createdAt"] = nowMs();
    const Id id = db.insert(kTable, record);
    // The audit entry holds the name and steps but not the stamp.
    logChange(db, kEntity, id, "create", nullptr, Json{{"name", record["name"]}, {"steps", names}});
    return id;
}

bool deleteStepTemplate(Database& db, Id id) {
    // Ids below 1 answer false without touching the database.
    if (id < 1)
        return false;
    return removeLogged(db, kTable, kEntity, id);
}

StepTemplateList readStepTemplates(Database& db) {
    StepTemplateList out;
    for (const Json& doc : db.orderedBy(kTable, "createdAt", true))
        out.push_back(templateFromJson(doc));
    return out;
}

std::unique_ptr<LiveQuery<StepTemplateList>> watchStepTemplates(Database& db) {
    return std::make_unique<LiveQuery<StepTemplateList>>(
        db, std::set<std::string>{kTable},
        [](Database& d, const ChangeSet&) { return readStepTemplates(d); });
}

} // namespace taktora

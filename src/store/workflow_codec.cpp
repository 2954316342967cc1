/*
 * Converts between stored JSON documents and the Workflow, FlowBlock and FlowEdge records. Readers
 * go through small lookup helpers that turn a missing or wrongly typed field into nullopt, 0 or an
 * empty text. On the write side, blockContentWrite splits the fields a user edits into values to
 * set and names to remove. newBlockJson adds the owner and position to that, and storedBlockJson
 * adds the key and stamps so a deleted block can be put back. The remaining functions build
 * one-purpose change objects for sort order and canvas position.
 */
#include "store/workflow_codec.h"

namespace taktora {
namespace {

std::optional<double> optionalNumber(const Json& obj, const char* name) {
    const auto it = obj.find(name);
    if (it != obj.end() && it->is_number())
        return it->get<double>();
    return std::nullopt;
}

std::optional<Id> optionalId(const Json& obj, const char* name) {
    const auto it = obj.find(name);
    if (it == obj.end() || !it->is_number())
        return std::nullopt;
    // An integer is read directly, while a floating value is truncated toward zero: 12.9 gives 12.
    return it->is_number_integer() ? it->get<Id>() : Id(it->get<double>());
}

Id integer(const Json& obj, const char* name) {
    // A missing or non-numeric field gives 0.
    return optionalId(obj, name).value_or(0);
}

std::optional<QString> optionalText(const Json& obj, const char* name) {
    const auto it = obj.find(name);
    if (it != obj.end() && it->is_string())
        return toQString(it->get_ref<const std::string&>());
    return std::nullopt;
}

QString text(const Json& obj, const char* name) {
    return optionalText(obj, name).value_or(QString());
}

// Writes `value` under `name`, or notes the field for removal when unset.
template <class T, class Convert>
void put(BlockWrite& out, const char* name, const std::optional<T>& value, Convert convert) {
    if (value)
        out.set[name] = convert(*value);
    else
        out.removed.emplace_back(name);
}

} // namespace

Workflow workflowFromJson(const Json& r) {
    Workflow w;
    w.id = integer(r, "id");
    w.name = text(r, "name");
    w.description = text(r, "description");
    w.parentWorkflowId = optionalId(r, "parentWorkflowId");
    w.createdAt = integer(r, "createdAt");
    w.updatedAt = integer(r, "updatedAt");
    return w;
}

FlowBlock flowBlockFromJson(const Json& r) {
    FlowBlock b;
    b.id = integer(r, "id");
    b.workflowId = integer(r, "workflowId");
    b.type = text(r, "type");
    b.customTypeName = optionalText(r, "customTypeName");
    b.name = text(r, "name");
    b.notes = text(r, "notes");
    b.cycleTimeSec = optionalNumber(r, "cycleTimeSec");
    b.changeoverTimeSec = optionalNumber(r, "changeoverTimeSec");
    b.availabilityPct = optionalNumber(r, "availabilityPct");
    b.batchSize = optionalNumber(r, "batchSize");
    b.operators = optionalNumber(r, "operators");
    b.estimatedTimeSec = optionalNumber(r, "estimatedTimeSec");
    b.costEur = optionalNumber(r, "costEur");
    b.linkedSessionId = optionalId(r, "linkedSessionId");
    // Non-string entries are skipped, so the list can come out shorter than the stored array.
    if (const auto it = r.find("mudaTypes"); it != r.end() && it->is_array())
        for (const auto& m : *it)
            if (m.is_string())
                b.mudaTypes.push_back(toQString(m.get_ref<const std::string&>()));
    b.childWorkflowId = optionalId(r, "childWorkflowId");
    // The stored number is narrowed to int.
    b.sortOrder = int(integer(r, "sortOrder"));
    b.posX = optionalNumber(r, "posX");
    b.posY = optionalNumber(r, "posY");
    b.createdAt = integer(r, "createdAt");
    b.updatedAt = integer(r, "updatedAt");
    return b;
}

FlowEdge flowEdgeFromJson(const Json& r) {
    FlowEdge e;
    e.id = integer(r, "id");
    e.workflowId = integer(r, "workflowId");
    e.sourceBlockId = integer(r, "sourceBlockId");
    e.targetBlockId = integer(r, "targetBlockId");
    e.label = optionalText(r, "label");
    e.createdAt = integer(r, "createdAt");
    return e;
}

Json workflowHeaderJson(const WorkflowHeader& header) {
    return Json{{"name", toStd(header.name)}, {"description", toStd(header.description)}};
}

BlockWrite blockContentWrite(const FlowBlock& b) {
    BlockWrite out;
    const auto number = [](double v) { return jsonNumber(v); };
    const auto textValue = [](const QString& v) { return toStd(v); };
    const auto id = [](Id v) { return v; };
    // type, name, notes, mudaTypes and sortOrder are always written. Position and stamps are not
    // part of this write, so a content edit leaves posX and posY as stored.
    out.set["type"] = toStd(b.type);
    put(out, "customTypeName", b.customTypeName, textValue);
    out.set["name"] = toStd(b.name);
    out.set["notes"] = toStd(b.notes);
    put(out, "cycleTimeSec", b.cycleTimeSec, number);
    put(out, "changeoverTimeSec", b.changeoverTimeSec, number);
    put(out, "availabilityPct", b.availabilityPct, number);
    put(out, "batchSize", b.batchSize, number);
    put(out, "operators", b.operators, number);
    put(out, "estimatedTimeSec", b.estimatedTimeSec, number);
    put(out, "costEur", b.costEur, number);
    put(out, "linkedSessionId", b.linkedSessionId, id);
    Json waste = Json::array();
    for (const QString& m : b.mudaTypes)
        waste.push_back(toStd(m));
    out.set["mudaTypes"] = std::move(waste);
    put(out, "childWorkflowId", b.childWorkflowId, id);
    out.set["sortOrder"] = b.sortOrder;
    return out;
}

Json newBlockJson(const FlowBlock& b) {
    Json record = Json::object();
    record["workflowId"] = b.workflowId;
    // Only the set part is used; a field that would be removed is simply absent from a new record.
    record.update(blockContentWrite(b).set);
    // A position is written only when both coordinates are given; a single one is dropped.
    if (b.posX && b.posY) {
        record["posX"] = jsonNumber(*b.posX);
        record["posY"] = jsonNumber(*b.posY);
    }
    return record;
}

Json storedBlockJson(const FlowBlock& b) {
    // The key comes first, and the stamps are taken from the block, not from the clock, so a
    // restored block keeps its old times.
    Json record{{"id", b.id}};
    record.update(newBlockJson(b));
    record["createdAt"] = b.createdAt;
    record["updatedAt"] = b.updatedAt;
    return record;
}

Json storedEdgeJson(const FlowEdge& e) {
    Json record{{"id", e.id}};
    // newEdgeJson already includes createdAt, so only the key is added here.
    record.update(newEdgeJson(e));
    return record;
}

Json blockSortOrderChange(int sortOrder) {
    return Json{{"sortOrder", sortOrder}};
}

Json blockPositionChange(double x, double y) {
    return Json{{"posX", jsonNumber(x)}, {"posY", jsonNumber(y)}};
}

// These are the same two keys that blockPositionChange writes.
std::vector<std::string> blockPositionFields() {
    return {"posX", "posY"};
}

Json newEdgeJson(const FlowEdge& e) {
    Json record{
        {"workflowId", e.workflowId}, {"sourceBlockId", e.sourceBlockId}, {"targetBlockId", e.targetBlockId}};
    // An unset label leaves the field out of the record.
    if (e.label)
        record["label"] = toStd(*e.label);
    record["createdAt"] = e.createdAt;
    return record;
}

} // namespace taktora

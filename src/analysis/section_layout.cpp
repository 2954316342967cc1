/*
 * Maintains the analysis page's section list: the fixed built-in ids, user chart sections named
 * "chartcfg_" plus a configuration id, and the JSON text the arrangement is stored as. Readers
 * parse stored text leniently and fall back to defaults, while writers produce JSON arrays and
 * objects. mergeChartSections and moveSection return new orders and leave their input untouched.
 * isDrawn and its two list filters use a SectionContext to decide which ids appear on the page and
 * which appear in the hidden list.
 */
#include "analysis/section_layout.h"

#include "store/json.h"

namespace taktora::analysis {
namespace {

const QString kChartPrefix = QStringLiteral("chartcfg_");

std::optional<Json> parse(const std::optional<QString>& stored) {
    if (!stored)
        return std::nullopt;
    // The third argument turns exceptions off, so malformed text yields a discarded value instead
    // of throwing.
    Json value = Json::parse(toStd(*stored), nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    return value;
}

QStringList stringsOf(const Json& array) {
    QStringList out;
    // Non-string entries are skipped, so ["a", 3, "b"] reads as a and b.
    for (const Json& v : array)
        if (v.is_string())
            out << toQString(v.get<std::string>());
    return out;
}

} // namespace

const QStringList& builtInSections() {
    static const QStringList ids{section::kWorkflow, section::kChart, section::kComparison, section::kMuda,
                                 section::kMethods,  section::kValue, section::kBottleneck, section::kTakt};
    return ids;
}

bool isBuiltInSection(const QString& id) {
    return builtInSections().contains(id);
}

// Workflow and methods are the built-ins drawn without recording data; ids that are not built in
// never count as needing data.
bool needsData(const QString& id) {
    return isBuiltInSection(id) && id != section::kWorkflow && id != section::kMethods;
}

QString chartSectionId(Id configId) {
    return kChartPrefix + QString::number(configId);
}

std::optional<Id> chartSectionConfig(const QString& id) {
    if (!id.startsWith(kChartPrefix))
        return std::nullopt;
    bool ok = false;
    // An id like chartcfg_12 gives 12; the prefix followed by nothing or by non-numeric text gives
    // nullopt.
    const Id config = id.mid(kChartPrefix.size()).toLongLong(&ok);
    return ok ? std::optional<Id>(config) : std::nullopt;
}

QStringList readSectionOrder(const std::optional<QString>& stored) {
    const auto value = parse(stored);
    if (!value || !value->is_array())
        return builtInSections();
    QStringList order;
    // Duplicate ids keep their first position, and unknown ids, including chart sections, are kept
    // as stored.
    for (const QString& id : stringsOf(*value))
        if (!order.contains(id))
            order << id;
    QStringList missing;
    for (const QString& id : builtInSections())
        if (!order.contains(id))
            missing << id;
    // Built-ins missing from the stored order go in front, in default order: stored
    // ["takt","chart"] reads as workflow, comparison, muda, methods, value, bottleneck, takt,
    // chart.
    return missing + order;
}

QSet<QString> readSectionSet(const std::optional<QString>& stored) {
    const auto value = parse(stored);
    if (!value || !value->is_array())
        return {};
    const QStringList ids = stringsOf(*value);
    return QSet<QString>(ids.begin(), ids.end());
}

QHash<QString, SectionWidth> readSectionWidths(const std::optional<QString>& stored) {
    QHash<QString, SectionWidth> out;
    const auto value = parse(stored);
    if (!value || !value->is_object())
        return out;
    for (const auto& [id, width] : value->items())
        if (width == "half")
            out.insert(toQString(id), SectionWidth::Half);
    return out;
}

QString writeSectionList(const QStringList& ids) {
    Json array = Json::array();
    for (const QString& id : ids)
        array.push_back(toStd(id));
    return toQString(array.dump());
}

QString writeSectionWidths(const QHash<QString, SectionWidth>& widths) {
    // Sorted, so the stored text does not depend on the hash order.
    QStringList ids = widths.keys();
    ids.sort();
    Json object = Json::object();
    for (const QString& id : ids)
        object[toStd(id)] = widths.value(id) == SectionWidth::Half ? "half" : "full";
    return toQString(object.dump());
}

std::optional<QStringList> mergeChartSections(const QStringList& order, const std::vector<Id>& configIds) {
    QSet<QString> wanted;
    QStringList fresh;
    for (Id id : configIds)
        wanted.insert(chartSectionId(id));
    QStringList kept;
    bool removed = false;
    for (const QString& id : order) {
        // Only chart sections whose configuration is gone are dropped; built-in and other ids stay
        // where they are.
        if (chartSectionConfig(id) && !wanted.contains(id)) {
            removed = true;
            continue;
        }
        kept << id;
    }
    for (Id id : configIds)
        if (const QString sid = chartSectionId(id); !kept.contains(sid) && !fresh.contains(sid))
            fresh << sid;
    // With nothing new to add, the pruned order is returned only if something was removed, so
    // callers can skip rewriting an unchanged arrangement.
    if (fresh.isEmpty())
        return removed ? std::optional<QStringList>(kept) : std::nullopt;
    const qsizetype anchor = kept.indexOf(section::kComparison);
    // New sections go right after comparison in configuration order: [workflow, comparison, muda]
    // with new 5 and 7 gives [workflow, comparison, chartcfg_5, chartcfg_7, muda]. Without
    // comparison they are appended.
    qsizetype at = anchor < 0 ? kept.size() : anchor + 1;
    for (const QString& sid : fresh)
        kept.insert(at++, sid);
    return kept;
}

QStringList moveSection(const QStringList& order, const QString& dragged, const QString& target) {
    const qsizetype from = order.indexOf(dragged);
    const qsizetype to = order.indexOf(target);
    if (dragged == target || from < 0 || to < 0)
        return order;
    QStringList out = order;
    // Removing first shifts later indices, so dragging down lands just after the target and
    // dragging up lands just before it: in [a,b,c,d], a onto c gives [b,c,a,d].
    out.removeAt(from);
    out.insert(to, dragged);
    return out;
}

bool isDrawn(const QString& id, const SectionContext& c) {
    // Chart sections depend only on a chosen recording that still has the configuration, not on
    // the offered or data flags.
    if (const auto config = chartSectionConfig(id))
        return c.recordingChosen && c.chartConfigs.contains(*config);
    if (!isBuiltInSection(id) || !c.offered.contains(id))
        return false;
    if (!needsData(id))
        return true;
    // Takt additionally needs the session record itself to be loaded.
    if (id == section::kTakt && !c.sessionLoaded)
        return false;
    return c.anyRecording && c.recordingChosen && c.chosenHasData;
}

QStringList drawnSections(const QStringList& order, const QSet<QString>& hidden,
                          const SectionContext& context) {
    QStringList out;
    for (const QString& id : order)
        if (!hidden.contains(id) && isDrawn(id, context))
            out << id;
    return out;
}

QStringList hiddenSections(const QStringList& order, const QSet<QString>& hidden,
                           const SectionContext& context) {
    QStringList out;
    for (const QString& id : order)
        if (hidden.contains(id) && isDrawn(id, context))
            out << id;
    return out;
}

} // namespace taktora::analysis

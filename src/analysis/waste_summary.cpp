/*
 * Lists the seven waste types with their colours. It also reduces a recording's tags to bar counts
 * per type and the share of steps that carry any tag.
 */
#include "analysis/waste_summary.h"

#include "recording/number_format.h"

#include <algorithm>
#include <set>

namespace taktora::analysis {

const std::vector<WasteType>& wasteTypes() {
    static const std::vector<WasteType> list{
        {"transport", QColor(0xf5, 0x9e, 0x0b)},      {"inventory", QColor(0x8b, 0x5c, 0xf6)},
        {"motion", QColor(0x3b, 0x82, 0xf6)},         {"waiting", QColor(0xef, 0x44, 0x44)},
        {"overproduction", QColor(0xf9, 0x73, 0x16)}, {"overprocessing", QColor(0xec, 0x48, 0x99)},
        {"defects", QColor(0xdc, 0x26, 0x26)},
    };
    return list;
}

int wasteTypeIndex(const QString& key) {
    const auto& types = wasteTypes();
    for (std::size_t i = 0; i < types.size(); ++i)
        if (key == QLatin1String(types[i].key))
            return int(i);
    return -1;
}

QString wasteTypeNameKey(const QString& key) {
    return QStringLiteral("steps.mudaTypes.") + key;
}

WasteSummary wasteSummary(const std::vector<MudaTag>& tags, int stepCount) {
    WasteSummary out;
    std::vector<int> counts(wasteTypes().size(), 0);
    std::set<Id> steps;
    for (const MudaTag& tag : tags) {
        // Every tag's step counts as affected, even one with an unknown type; only known types add
        // to the bar counts.
        steps.insert(tag.stepId);
        if (const int i = wasteTypeIndex(tag.type); i >= 0)
            ++counts[std::size_t(i)];
    }
    // For example, counts of 4 and 2 give a scale of 4 and bar widths of 100 and 50. With no tags
    // the scale stays 1.
    out.scale = std::max(1, *std::max_element(counts.begin(), counts.end()));
    for (std::size_t i = 0; i < counts.size(); ++i)
        if (counts[i] > 0)
            out.bars.push_back(
                {QString::fromLatin1(wasteTypes()[i].key), counts[i], counts[i] * 100.0 / out.scale});
    // The sort is stable, so ties keep the wasteTypes() order.
    std::stable_sort(out.bars.begin(), out.bars.end(),
                     [](const WasteBar& a, const WasteBar& b) { return a.count > b.count; });
    out.affectedSteps = int(steps.size());
    out.stepCount = stepCount;
    if (stepCount > 0)
        out.affectedPercent = int(numbers::roundHalfUp(out.affectedSteps * 100.0 / stepCount, 0));
    out.highWaste = out.affectedPercent > 50;
    return out;
}

} // namespace taktora::analysis

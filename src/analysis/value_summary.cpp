/*
 * Defines the three value categories and sums a recording's time per category from step averages.
 * The result holds step counts, percentage segments for a bar and the value-adding ratio.
 */
#include "analysis/value_summary.h"

#include "recording/number_format.h"
#include "recording/statistics.h"

namespace taktora::analysis {

const std::vector<ValueCategoryInfo>& valueCategories() {
    static const std::vector<ValueCategoryInfo> list{
        {"value", "value.valueAdding", QColor(0x22, 0xc5, 0x5e)},
        {"necessary", "value.necessary", QColor(0xea, 0xb3, 0x08)},
        {"waste", "value.waste", QColor(0xef, 0x44, 0x44)},
    };
    return list;
}

std::optional<int> valueCategoryIndex(const std::optional<QString>& category) {
    if (!category)
        return std::nullopt;
    const auto& list = valueCategories();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (*category == QLatin1String(list[i].key))
            return int(i);
    return std::nullopt;
}

double stepAverageMs(const Step& step) {
    return stepStats(step.measurements).avgMs;
}

ValueSummary valueSummary(const std::vector<Step>& steps) {
    ValueSummary out;
    for (const Step& step : steps) {
        // A missing or unknown category counts as index 3, kUncategorized.
        const int c = valueCategoryIndex(step.valueCategory).value_or(kUncategorized);
        ++out.stepCounts[std::size_t(c)];
        out.timeMs[std::size_t(c)] += stepAverageMs(step);
    }
    for (int c = 0; c < 4; ++c)
        out.totalMs += out.timeMs[std::size_t(c)];
    out.classifiedSteps = out.stepCounts[0] + out.stepCounts[1] + out.stepCounts[2];
    for (int c = 0; c < 4; ++c) {
        // Example: times of 600, 300, 0 and 100 ms give a total of 1000 and shares of 60, 30, 0
        // and 10. The zero share is skipped, and 10 is not labelled because it is not above 12.
        const double share = out.totalMs > 0 ? out.timeMs[std::size_t(c)] / out.totalMs * 100.0 : 0;
        if (share <= 0)
            continue;
        out.segments.push_back({c, share, int(numbers::roundHalfUp(share, 0)), share > 12});
    }
    // The ratio is set only when value-adding time exists. For example, 0.6 gives 60 and counts as
    // good because it is above one half.
    if (out.totalMs > 0 && out.timeMs[0] > 0) {
        const double ratio = out.timeMs[0] / out.totalMs;
        out.ratioPercent = int(numbers::roundHalfUp(ratio * 100.0, 0));
        out.ratioGood = ratio > 0.5;
    }
    return out;
}

} // namespace taktora::analysis

#pragma once
#include "store/records.h"

#include <array>
#include <optional>
#include <QColor>
#include <QString>
#include <vector>

// The three value categories of a step and how a recording's time splits
// between them.
namespace taktora::analysis {

struct ValueCategoryInfo {
    const char* key;      // as stored in a step
    const char* labelKey; // namespace session
    QColor color;
};

// In display order: value-adding, necessary, waste.
const std::vector<ValueCategoryInfo>& valueCategories();
// Position of a step's category, or nullopt when it has none or an unknown one.
std::optional<int> valueCategoryIndex(const std::optional<QString>& category);

// The grey segment of unclassified time.
inline constexpr int kUncategorized = 3;

struct ValueSegment {
    int category = 0;        // 0..2, or kUncategorized
    double sharePercent = 0; // of the total time
    int roundedShare = 0;
    bool labelled = false; // the share is written inside (above 12 %)
    bool operator==(const ValueSegment&) const = default;
};

struct ValueSummary {
    std::array<int, 4> stepCounts{}; // per category, then unclassified
    std::array<double, 4> timeMs{};  // sum of step averages
    double totalMs = 0;              // all four, unclassified included
    int classifiedSteps = 0;
    std::vector<ValueSegment> segments; // shares above 0, categories first
    std::optional<int> ratioPercent;    // value-adding share; only with time in both
    bool ratioGood = false;             // value-adding share above one half
    bool operator==(const ValueSummary&) const = default;
};

// The mean of a step's non-empty measurements in ms, 0 without any.
double stepAverageMs(const Step& step);

ValueSummary valueSummary(const std::vector<Step>& steps);

} // namespace taktora::analysis

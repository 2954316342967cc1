#pragma once
// Small builders for steps in tests of statistics and figures.
#include "store/records.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace taktora::test {

// Stands for an empty slot in rec().
inline constexpr double kEmpty = -1;

// A recording from durations in ms; a negative value stands for an empty slot.
inline MeasurementList rec(std::initializer_list<double> deltas) {
    MeasurementList list;
    for (double d : deltas) {
        if (d < 0)
            list.push_back(std::nullopt);
        else
            list.push_back(Measurement{0, d, d});
    }
    return list;
}

inline Step step(MeasurementList current, std::vector<MeasurementList> archives = {}, const char* name = "") {
    Step s;
    s.name = QString::fromUtf8(name);
    s.measurements = std::move(current);
    s.previousRecordings = std::move(archives);
    return s;
}

} // namespace taktora::test

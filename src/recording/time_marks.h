#pragma once
#include "store/records.h"

#include <vector>

namespace taktora {

// How a screen marks one stored time of the current recording.
struct TimeMark {
    bool excluded = false;  // left out of every figure by the user
    bool candidate = false; // a possible outlier; only a suggestion, never excluded here
    bool operator==(const TimeMark&) const = default;
};

// One mark per slot of `list`; empty slots stay unmarked.
std::vector<TimeMark> timeMarks(const MeasurementList& list);

// The mark of the time in slot `cycle` alone; unmarked for an empty slot.
TimeMark timeMarkAt(const MeasurementList& list, int cycle);

// The mark of slot `cycle`, unmarked past the end.
inline TimeMark markAt(const std::vector<TimeMark>& marks, int cycle) {
    return cycle >= 0 && cycle < int(marks.size()) ? marks[std::size_t(cycle)] : TimeMark{};
}

} // namespace taktora

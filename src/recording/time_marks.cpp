/*
 * Derives the display mark of each stored time. The excluded mark comes from the measurement's own
 * flag; the candidate mark comes from outlierCandidates over the whole list.
 */
#include "recording/time_marks.h"

#include "recording/work_measurement.h"

#include <algorithm>

namespace taktora {

std::vector<TimeMark> timeMarks(const MeasurementList& list) {
    std::vector<TimeMark> marks(list.size());
    for (std::size_t c = 0; c < list.size(); ++c)
        marks[c].excluded = list[c] && list[c]->excluded;
    for (int c : outlierCandidates(list))
        marks[std::size_t(c)].candidate = true;
    return marks;
}

TimeMark timeMarkAt(const MeasurementList& list, int cycle) {
    if (cycle < 0 || cycle >= int(list.size()) || !list[std::size_t(cycle)])
        return {};
    // Here an excluded time returns before the candidate search and is reported as excluded only.
    // timeMarks above sets the two flags independently.
    if (list[std::size_t(cycle)]->excluded)
        return {true, false};
    const std::vector<int> candidates = outlierCandidates(list);
    return {false, std::find(candidates.begin(), candidates.end(), cycle) != candidates.end()};
}

} // namespace taktora

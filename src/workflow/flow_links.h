#pragma once
#include "store/workflow_records.h"

#include <optional>
#include <vector>

namespace taktora::workflow {

// An arrow of the map, stored or implied.
struct FlowLink {
    Id source = 0;
    Id target = 0;
    std::optional<QString> label;
    bool operator==(const FlowLink&) const = default;
};

// The arrows that count: the stored edges as soon as there is one, else each
// block joined to the next in the order given (ascending `sortOrder`).
std::vector<FlowLink> effectiveLinks(const std::vector<FlowBlock>& blocks,
                                     const std::vector<FlowEdge>& edges);

} // namespace taktora::workflow

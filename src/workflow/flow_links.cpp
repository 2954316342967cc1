/*
 * Gives the arrows the map draws. Any stored edges are copied as they are, labels included. With
 * no edges, each block is joined to the next in the given order without a label, so one block or
 * none gives no arrows.
 */
#include "workflow/flow_links.h"

namespace taktora::workflow {

std::vector<FlowLink> effectiveLinks(const std::vector<FlowBlock>& blocks,
                                     const std::vector<FlowEdge>& edges) {
    std::vector<FlowLink> out;
    if (!edges.empty()) {
        out.reserve(edges.size());
        for (const FlowEdge& e : edges)
            out.push_back({e.sourceBlockId, e.targetBlockId, e.label});
        return out;
    }
    for (size_t i = 1; i < blocks.size(); ++i)
        out.push_back({blocks[i - 1].id, blocks[i].id, std::nullopt});
    return out;
}

} // namespace taktora::workflow

/*
 * Keeps each block's canvas position by id, and the one drag in progress. sync must run whenever
 * the block list changes. It gives new blocks their stored position, or their grid cell when a
 * coordinate is missing, and drops positions and any drag for blocks that are gone. A drag runs
 * beginDrag, then any number of dragTo calls, then endDrag, which reports the final position only
 * if the card moved.
 */
#include "workflow/canvas_state.h"

#include "workflow/canvas_geometry.h"

#include <unordered_set>

namespace taktora::workflow {

bool CanvasState::sync(const std::vector<FlowBlock>& blocks) {
    bool changed = false;
    std::unordered_set<Id> present;
    present.reserve(blocks.size());
    const int count = int(blocks.size());
    for (int i = 0; i < count; ++i) {
        const FlowBlock& b = blocks[size_t(i)];
        present.insert(b.id);
        // A known block keeps its shown position even if its stored one changed; place is how such
        // moves are applied.
        if (m_positions.count(b.id))
            continue;
        // The stored position is used only when both coordinates are set. The grid cell follows
        // the block's index in the given list.
        m_positions[b.id] = b.posX && b.posY ? QPointF(*b.posX, *b.posY) : gridPosition(i, count);
        changed = true;
    }
    for (auto it = m_positions.begin(); it != m_positions.end();) {
        if (present.count(it->first)) {
            ++it;
            continue;
        }
        // erase returns the next element, so the loop advances only in the other branch.
        it = m_positions.erase(it);
        changed = true;
    }
    // Dropping a drag on a removed block stops dragTo from re-creating its entry through
    // operator[].
    if (m_drag && !present.count(m_drag->block))
        m_drag.reset();
    return changed;
}

std::optional<QPointF> CanvasState::position(Id block) const {
    const auto it = m_positions.find(block);
    if (it == m_positions.end())
        return std::nullopt;
    return it->second;
}

void CanvasState::beginDrag(Id block, const QPointF& pointer, const QSizeF& size) {
    const auto at = position(block);
    if (!at)
        return;
    // The offset is in pixels. Example: a press 10 px right of the card centre keeps the card 10
    // px left of the pointer throughout the drag.
    const QPointF centre(at->x() * size.width(), at->y() * size.height());
    m_drag = Drag{block, pointer - centre, false};
}

std::optional<QPointF> CanvasState::dragTo(const QPointF& pointer, const QSizeF& size) {
    if (!m_drag)
        return std::nullopt;
    // The pointer is already relative to the canvas, so the origin is zero.
    const QPointF next = dragPosition(pointer, QPointF(0, 0), m_drag->offset, size);
    QPointF& at = m_positions[m_drag->block];
    // Once set, moved stays true, so dragging away and back to the start still counts as a move.
    m_drag->moved = m_drag->moved || at != next;
    at = next;
    return next;
}

std::optional<std::pair<Id, QPointF>> CanvasState::endDrag() {
    if (!m_drag)
        return std::nullopt;
    const Id block = m_drag->block;
    const bool moved = m_drag->moved;
    // The drag is cleared before any return, so a second endDrag gives nothing.
    m_drag.reset();
    if (!moved)
        return std::nullopt;
    const auto at = position(block);
    if (!at)
        return std::nullopt;
    return std::make_pair(block, *at);
}

void CanvasState::place(Id block, const QPointF& at) {
    // An unknown id is ignored and creates no entry. The position is taken as given, without
    // clamping.
    if (const auto it = m_positions.find(block); it != m_positions.end())
        it->second = at;
}

std::optional<QPointF> CanvasState::nudge(Id block, const QPointF& delta) {
    const auto it = m_positions.find(block);
    if (it == m_positions.end())
        return std::nullopt;
    // Clamping keeps a nudge past the edge at 0.95 (or 0.05).
    it->second = clampPosition(it->second + delta);
    return it->second;
}

} // namespace taktora::workflow

#pragma once
#include "store/workflow_records.h"

#include <optional>
#include <QPointF>
#include <QSizeF>
#include <unordered_map>
#include <vector>

namespace taktora::workflow {

// Where the canvas shows each block, and the drag in progress. A block gets
// its position once, when first shown: the stored one, else its cell of the
// automatic grid. Positions are fractions of the canvas size.
class CanvasState {
public:
    // Places blocks seen for the first time and forgets those gone. Returns
    // whether anything changed.
    bool sync(const std::vector<FlowBlock>& blocks);
    std::optional<QPointF> position(Id block) const;
    const std::unordered_map<Id, QPointF>& positions() const { return m_positions; }

    // Pressing on a card: keeps the pointer's offset from the card centre (pixels).
    void beginDrag(Id block, const QPointF& pointer, const QSizeF& canvasSize);
    // Moves the dragged card's centre under the pointer; returns its new position.
    std::optional<QPointF> dragTo(const QPointF& pointer, const QSizeF& canvasSize);
    // Ends the drag; returns the block and where to store it, or nothing when
    // the card never moved (a plain click).
    std::optional<std::pair<Id, QPointF>> endDrag();
    std::optional<Id> dragged() const { return m_drag ? std::optional<Id>(m_drag->block) : std::nullopt; }

    // Shows a placed block at `at` (an undone or redone move).
    void place(Id block, const QPointF& at);

    // Moves a block by a step (keyboard), kept within the canvas. Returns its new position.
    std::optional<QPointF> nudge(Id block, const QPointF& delta);

private:
    struct Drag {
        Id block;
        QPointF offset;
        bool moved = false;
    };
    std::unordered_map<Id, QPointF> m_positions;
    std::optional<Drag> m_drag;
};

} // namespace taktora::workflow

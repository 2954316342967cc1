/*
 * Reads and rewrites the numbers of a session's steps. applyStepOrder resolves every listed id
 * before writing anything, so a missing step throws before any number changes.
 */
#include "recording/undo/step_order.h"

#include "recording/undo/step_edit_command.h"
#include "store/queries.h"
#include "store/step_ops.h"

#include <algorithm>

namespace taktora {

std::vector<Id> storedStepOrder(Database& db, Id sessionId) {
    std::vector<Id> ids;
    for (const StepPtr& s : readSteps(db, sessionId))
        ids.push_back(s->id);
    return ids;
}

void applyStepOrder(Database& db, Id sessionId, const std::vector<Id>& order) {
    const StepList steps = readSteps(db, sessionId);
    auto find = [&](Id id) -> const Step* {
        for (const StepPtr& s : steps) {
            if (s->id == id)
                return s.get();
        }
        return nullptr;
    };
    std::vector<const Step*> wanted;
    for (Id id : order) {
        const Step* s = find(id);
        if (!s)
            throw StaleEdit("A step of this edit no longer exists");
        wanted.push_back(s);
    }
    // Stored steps a b c d numbered 0 to 3 with order c a become c a b d: c gets 0, a 1, b 2, and
    // d keeps 3, so only three numbers are written.
    for (const StepPtr& s : steps) {
        if (std::find(order.begin(), order.end(), s->id) == order.end())
            wanted.push_back(s.get());
    }
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (wanted[i]->nr != int(i))
            setStepNumber(db, wanted[i]->id, int(i));
    }
}

} // namespace taktora

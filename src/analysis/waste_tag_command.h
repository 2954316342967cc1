#pragma once
#include "store/edit_history.h"
#include "store/records.h"

#include <functional>
#include <optional>

namespace taktora {
class Database;
}

namespace taktora::analysis {

// The tag of one (step, waste type) of a recording before and after an edit.
struct TagChange {
    Id sessionId = 0;
    Id stepId = 0;
    QString type;
    std::optional<MudaTag> before;
    std::optional<MudaTag> after;
};

// Marking or unmarking a waste type on a step (with its note), or changing a
// note. Undo and redo put the tag back with its id and note. Consecutive note
// changes of one tag are one edit, as the keystrokes of one word are.
class WasteTagCommand : public EditCommand {
public:
    enum class Kind { Mark, Unmark, Note };
    // `applied` runs after every undo and redo (the panel drops its typed text then).
    WasteTagCommand(Database& db, Kind kind, TagChange change, std::function<void()> applied = {});

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;
    const TagChange& change() const { return m_change; }

protected:
    void apply(bool forward) override;

private:
    Database& m_db;
    Kind m_kind;
    TagChange m_change;
    std::function<void()> m_applied;
};

} // namespace taktora::analysis

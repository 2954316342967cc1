/*
 * Undoable change of one waste tag. apply writes the after tag (forward) or the before tag (back)
 * through restoreMudaTag, then runs the callback. Note edits of the same tag merge into one
 * command that keeps the first before and takes the latest after.
 */
#include "analysis/waste_tag_command.h"

#include "store/muda_tag_ops.h"

namespace taktora::analysis {
namespace {

constexpr int kNoteEdit = 0x4e4f5445;

QString textKey(WasteTagCommand::Kind kind) {
    switch (kind) {
    case WasteTagCommand::Kind::Mark:
        return QStringLiteral("session:analysis.undo.markWaste");
    case WasteTagCommand::Kind::Unmark:
        return QStringLiteral("session:analysis.undo.unmarkWaste");
    case WasteTagCommand::Kind::Note:
        break;
    }
    return QStringLiteral("session:analysis.undo.editNote");
}

} // namespace

WasteTagCommand::WasteTagCommand(Database& db, Kind kind, TagChange change, std::function<void()> applied)
    : EditCommand(textKey(kind)), m_db(db), m_kind(kind), m_change(std::move(change)),
      m_applied(std::move(applied)) {}

int WasteTagCommand::id() const {
    // Only note edits share this id, so the undo stack offers merging just to them; -1 keeps each
    // mark and unmark a separate entry.
    return m_kind == Kind::Note ? kNoteEdit : -1;
}

bool WasteTagCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const WasteTagCommand*>(other);
    if (!next || next->m_kind != Kind::Note || m_kind != Kind::Note)
        return false;
    const TagChange& c = next->m_change;
    if (c.sessionId != m_change.sessionId || c.stepId != m_change.stepId || c.type != m_change.type)
        return false;
    // The first before is kept, so one undo returns the note to how it was before the earliest
    // merged keystroke.
    m_change.after = c.after;
    return true;
}

void WasteTagCommand::apply(bool forward) {
    const TagChange& c = m_change;
    restoreMudaTag(m_db, c.sessionId, c.stepId, c.type, forward ? c.before : c.after,
                   forward ? c.after : c.before);
    if (m_applied)
        m_applied();
}

} // namespace taktora::analysis

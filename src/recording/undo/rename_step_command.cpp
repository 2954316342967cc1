/*
 * Renames one step, reading the old name on its first run for undo. Later renames of the same step
 * in the same typing spell fold into this command.
 */
#include "recording/undo/rename_step_command.h"

#include "store/step_ops.h"

namespace taktora {

namespace {
// QUndoStack offers mergeWith only between commands with equal ids, so every rename shares this
// one.
constexpr int kRenameStepId = 1001;
} // namespace

RenameStepCommand::RenameStepCommand(Database& db, Id stepId, const QString& name, int typingSpell)
    : StepEditCommand(db, EditKind::RenameStep), m_stepId(stepId), m_after(name), m_spell(typingSpell) {}

int RenameStepCommand::id() const {
    return kRenameStepId;
}

bool RenameStepCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const RenameStepCommand*>(other);
    if (!next || next->isObsolete() || next->m_stepId != m_stepId || next->m_spell != m_spell)
        return false;
    m_after = next->m_after;
    // Typing "A" to "AB" and back to "A" leaves after equal to before; the merged command is then
    // obsolete and the stack drops it.
    setObsolete(m_after == m_before);
    return true;
}

void RenameStepCommand::apply() {
    if (!hasRun()) {
        const std::optional<Step> stored = readStep(database(), m_stepId);
        if (!stored)
            throw StaleEdit("The step no longer exists");
        m_before = stored->name;
    }
    write(m_after);
}

void RenameStepCommand::revert() {
    write(m_before);
}

void RenameStepCommand::write(const QString& name) {
    if (!renameStep(database(), m_stepId, name))
        throw StaleEdit("The step no longer exists");
}

} // namespace taktora

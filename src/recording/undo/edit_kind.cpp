/*
 * Maps each edit kind to the catalog key of its on-screen name, one fixed string per enumerator.
 */
#include "recording/undo/edit_kind.h"

namespace taktora {

const char* editNameKey(EditKind kind) {
    switch (kind) {
    case EditKind::RenameStep:
        return "undo.renameStep";
    case EditKind::AddStep:
        return "undo.addStep";
    case EditKind::DeleteStep:
        return "undo.deleteStep";
    case EditKind::ReorderSteps:
        return "undo.reorderSteps";
    case EditKind::CorrectTime:
        return "undo.correctTime";
    case EditKind::ExcludeTime:
        return "undo.excludeTime";
    case EditKind::IncludeTime:
        return "undo.includeTime";
    case EditKind::ChangeRating:
        return "undo.changeRating";
    case EditKind::ChangeAllowance:
        return "undo.changeAllowance";
    case EditKind::ChangeAccuracy:
        return "undo.changeAccuracy";
    }
    // Reached only for a value outside the listed enumerators, such as one cast from an integer;
    // it gets a general key.
    return "undo.edit";
}

} // namespace taktora

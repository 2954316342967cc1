#pragma once

namespace taktora {

// What an undoable edit of the session page does; names the edit on screen.
enum class EditKind {
    RenameStep,
    AddStep,
    DeleteStep,
    ReorderSteps,
    CorrectTime,
    ExcludeTime,
    IncludeTime,
    ChangeRating,
    ChangeAllowance,
    ChangeAccuracy,
};

// The catalog key (namespace "recording") of the edit's name, e.g. "undo.renameStep".
const char* editNameKey(EditKind kind);

} // namespace taktora

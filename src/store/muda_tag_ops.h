#pragma once
#include "store/live_query.h"
#include "store/records.h"

#include <memory>
#include <optional>
#include <QString>
#include <vector>

// Store operations on waste tags; each write leaves audit entries with entity
// type "mudaTag". They throw Error when the database refuses a write.
namespace taktora {

inline constexpr int kMudaNoteLimit = 500;

using MudaTagList = std::vector<MudaTag>;

// The tags of a session by id; empty for session id 0.
MudaTagList readMudaTags(Database& db, Id sessionId);
std::unique_ptr<LiveQuery<MudaTagList>> watchMudaTags(Database& db, Id sessionId);
// The tag of (step, type) in a session, read from the database now.
std::optional<MudaTag> findMudaTag(Database& db, Id sessionId, Id stepId, const QString& type);

// Adds a tag with its note cleaned (500 characters) and returns its id.
Id addMudaTag(Database& db, Id sessionId, Id stepId, const QString& type, const QString& note);
// Deletes a tag; false when there is no such tag.
bool removeMudaTag(Database& db, Id id);
// Gives the tag of (step, type) a new note: the tag is deleted and added
// again with the cleaned note, so it gets a new id and leaves a delete and a
// create entry. Both happen in one transaction and look the tag up inside it:
// a failure keeps the old tag, and quick successive edits never leave two.
// Returns the new id, or nullopt when no such tag exists.
std::optional<Id> replaceMudaTagNote(Database& db, Id sessionId, Id stepId, const QString& type,
                                     const QString& note);
// Puts the tag of (step, type) back as `wanted` (with its id and note) or, with
// nullopt, removes it, provided the stored tag is still `expected`: one
// transaction with its delete and create entries. Throws Error when the stored
// tag is not `expected` or the step is gone, since the edit was overtaken elsewhere.
void restoreMudaTag(Database& db, Id sessionId, Id stepId, const QString& type,
                    const std::optional<MudaTag>& expected, const std::optional<MudaTag>& wanted);

} // namespace taktora

#pragma once
#include "store/workflow_records.h"

#include <optional>

namespace taktora {

class Database;

inline constexpr int kWorkflowNameLimit = 100;
inline constexpr int kWorkflowDescriptionLimit = 500;
inline constexpr int kBlockNameLimit = 100;
inline constexpr int kBlockNotesLimit = 500;
inline constexpr int kCustomTypeNameLimit = 50;

// Every operation but moveBlock and createEdge writes one audit entry
// (entity types "workflow" and "flowBlock"). Texts are cleaned before they
// are stored. A figure that is not a finite number of at least 0 (or an
// availability above 100) is refused with an Error.

// Returns the new id. The cleaned name must not be empty.
Id createWorkflow(Database& db, const WorkflowHeader& header,
                  std::optional<Id> parentWorkflowId = std::nullopt);
// Sets name and description; the parent stays. False when no such workflow exists.
bool updateWorkflow(Database& db, Id id, const WorkflowHeader& header);
// Deletes the workflow with its edges and blocks, all or nothing. Workflows and
// blocks that name it as parent or child stay as they are.
void deleteWorkflow(Database& db, Id id);

// Creates `block` in its workflow with its own `sortOrder`; id and stamps are ignored.
Id createBlock(Database& db, const FlowBlock& block);
// Places `block` at the end of its workflow's chain.
Id appendBlock(Database& db, FlowBlock block);
// Places `block` right after `afterBlockId` in that block's workflow: the blocks
// behind it move up by one, highest first, each a logged update, and all of it
// in one transaction. No edge is created or changed. Throws when there is no
// such block.
Id insertBlockAfter(Database& db, Id afterBlockId, FlowBlock block);
// Replaces the edited fields of a block with those of `edited` (its type, names,
// notes, figures, link, waste types, child workflow and sort order): an unset
// field is removed from the record. Owner and position stay. False when no such block exists.
bool updateBlock(Database& db, Id id, const FlowBlock& edited);
bool setBlockSortOrder(Database& db, Id id, int sortOrder);
// Deletes the block and every edge from or to it, all or nothing. The others
// keep their sort order. False when no such block exists.
bool deleteBlock(Database& db, Id id);
// Stores a canvas position (fractions of the canvas); not logged.
bool moveBlock(Database& db, Id id, double x, double y);
// Removes the stored position, so the canvas places the block by itself; not logged.
bool clearBlockPosition(Database& db, Id id);
// Puts a deleted block back as it was (id, fields, position, stamps) with its
// edges, all in one transaction with the block's "create" entry. Throws Error
// when the workflow or a block at the other end of an edge is gone, or the
// block exists already.
void restoreBlock(Database& db, const FlowBlock& block, const std::vector<FlowEdge>& edges);
// The stored edges from or to a block.
std::vector<FlowEdge> edgesOfBlock(Database& db, Id blockId);

// Stores an arrow between two blocks, for importers and restores; not logged.
Id createEdge(Database& db, const FlowEdge& edge);

} // namespace taktora

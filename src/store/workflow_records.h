#pragma once
#include "store/records.h"

#include <cstdint>
#include <optional>
#include <QString>
#include <QStringList>

namespace taktora {

// A value stream map (table `workflows`).
struct Workflow {
    Id id = 0;
    QString name;
    QString description;
    std::optional<Id> parentWorkflowId; // carried over by every edit, set by no screen
    std::int64_t createdAt = 0;
    std::int64_t updatedAt = 0;
    bool operator==(const Workflow&) const = default;
};

// The fields of a workflow that its form edits.
struct WorkflowHeader {
    QString name;
    QString description;
    bool operator==(const WorkflowHeader&) const = default;
};

// One block of a value stream map (table `flowBlocks`). Figures are unset or a
// finite number of at least 0.
struct FlowBlock {
    Id id = 0;
    Id workflowId = 0;
    QString type = QStringLiteral("process");
    std::optional<QString> customTypeName; // shown only for type "custom"
    QString name;
    QString notes;
    std::optional<double> cycleTimeSec;
    std::optional<double> changeoverTimeSec;
    std::optional<double> availabilityPct;
    std::optional<double> batchSize;
    std::optional<double> operators;
    std::optional<double> estimatedTimeSec;
    std::optional<double> costEur;
    std::optional<Id> linkedSessionId;
    QStringList mudaTypes;             // waste type keys, each at most once
    std::optional<Id> childWorkflowId; // carried over by every edit, set by no screen
    int sortOrder = 0;
    std::optional<double> posX; // centre on the canvas, a fraction of its width
    std::optional<double> posY;
    std::int64_t createdAt = 0;
    std::int64_t updatedAt = 0;
    bool operator==(const FlowBlock&) const = default;
};

// A stored arrow between two blocks (table `flowEdges`).
struct FlowEdge {
    Id id = 0;
    Id workflowId = 0;
    Id sourceBlockId = 0;
    Id targetBlockId = 0;
    std::optional<QString> label;
    std::int64_t createdAt = 0;
    bool operator==(const FlowEdge&) const = default;
};

} // namespace taktora

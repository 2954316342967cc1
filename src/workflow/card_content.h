#pragma once
#include "store/workflow_records.h"

#include <functional>
#include <optional>
#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

namespace taktora::workflow {

struct LinkedSession;

// What a block card shows, as words.
struct CardFigure {
    QString text;          // "C/T: 45s"
    bool measured = false; // the linked session's time, drawn in green
    bool operator==(const CardFigure&) const = default;
};

struct CardContent {
    QString type;
    QColor color;
    QString name;
    QString typeLine; // the custom type name of a custom block, else the type label
    std::vector<CardFigure> figures;
    QStringList waste;                 // waste type keys
    std::optional<QString> linkedName; // the linked session's process, when it exists
    bool operator==(const CardContent&) const = default;

    // Everything on the card as one sentence, for assistive technology.
    QString spoken() const;
};

using Translate = std::function<QString(const QString& key)>;

// The card of `block`; `linked` is its session when it exists. `translate`
// looks keys up in the namespace workflow.
CardContent cardContent(const FlowBlock& block, const std::optional<LinkedSession>& linked,
                        const Translate& translate);

} // namespace taktora::workflow

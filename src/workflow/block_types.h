#pragma once
#include <QColor>
#include <QString>
#include <vector>

namespace taktora::workflow {

// How the timeline counts a block's time.
enum class TimeClass { Processing, Waiting };

struct BlockType {
    QString key;  // stored `type`
    QColor color; // fixed in both themes
    TimeClass timeClass;
};

// The eight block types in the order the editor offers them.
const std::vector<BlockType>& blockTypes();
// The type of `key`; an unknown key counts as "custom".
const BlockType& blockType(const QString& key);
bool isProcessing(const QString& key);
// Catalog key of the type's label (namespace workflow).
QString blockTypeLabelKey(const QString& key);

struct WasteType {
    QString key;
    QColor color;
};

// The seven waste types in their fixed order.
const std::vector<WasteType>& wasteTypes();
// The colour of a waste type; grey for an unknown key.
QColor wasteColor(const QString& key);

} // namespace taktora::workflow

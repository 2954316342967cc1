/*
 * Fixed tables of block types, each with a key, colour and time class, and of waste types with a
 * key and colour, plus lookups by key that fall back for unknown keys.
 */
#include "workflow/block_types.h"

namespace taktora::workflow {

const std::vector<BlockType>& blockTypes() {
    // Function-local static, built once on first call.
    static const std::vector<BlockType> types = {
        {QStringLiteral("process"), QColor(0x22, 0xc5, 0x5e), TimeClass::Processing},
        {QStringLiteral("assembly"), QColor(0x3b, 0x82, 0xf6), TimeClass::Processing},
        {QStringLiteral("storage"), QColor(0x8b, 0x5c, 0xf6), TimeClass::Waiting},
        {QStringLiteral("transport"), QColor(0xf5, 0x9e, 0x0b), TimeClass::Waiting},
        {QStringLiteral("idleTime"), QColor(0xef, 0x44, 0x44), TimeClass::Waiting},
        {QStringLiteral("inspection"), QColor(0x06, 0xb6, 0xd4), TimeClass::Processing},
        {QStringLiteral("setup"), QColor(0xf9, 0x73, 0x16), TimeClass::Waiting},
        {QStringLiteral("custom"), QColor(0x6b, 0x72, 0x80), TimeClass::Waiting},
    };
    return types;
}

const BlockType& blockType(const QString& key) {
    for (const BlockType& t : blockTypes())
        if (t.key == key)
            return t;
    // An unknown key resolves to the last entry, "custom", so it counts as Waiting; that entry
    // must stay last.
    return blockTypes().back();
}

bool isProcessing(const QString& key) {
    // Only process, assembly and inspection count as processing.
    return blockType(key).timeClass == TimeClass::Processing;
}

QString blockTypeLabelKey(const QString& key) {
    // Uses the resolved key, so an unknown "foo" yields "blockTypes.custom".
    return QStringLiteral("blockTypes.") + blockType(key).key;
}

const std::vector<WasteType>& wasteTypes() {
    static const std::vector<WasteType> types = {
        {QStringLiteral("transport"), QColor(0xf5, 0x9e, 0x0b)},
        {QStringLiteral("inventory"), QColor(0x8b, 0x5c, 0xf6)},
        {QStringLiteral("motion"), QColor(0x3b, 0x82, 0xf6)},
        {QStringLiteral("waiting"), QColor(0xef, 0x44, 0x44)},
        {QStringLiteral("overproduction"), QColor(0xf9, 0x73, 0x16)},
        {QStringLiteral("overprocessing"), QColor(0xec, 0x48, 0x99)},
        {QStringLiteral("defects"), QColor(0xdc, 0x26, 0x26)},
    };
    return types;
}

QColor wasteColor(const QString& key) {
    for (const WasteType& w : wasteTypes())
        if (w.key == key)
            return w.color;
    // Unknown keys get the colour of the custom block type.
    return QColor(0x6b, 0x72, 0x80);
}

} // namespace taktora::workflow

#pragma once
#include "store/records.h"

#include <QColor>
#include <QString>
#include <vector>

// The seven kinds of waste ("muda") a step can show, and the summary of a
// recording's waste tags.
namespace taktora::analysis {

struct WasteType {
    const char* key;
    QColor color; // the same in every language and theme
};

// In display order: transport, inventory, motion, waiting, overproduction,
// overprocessing, defects.
const std::vector<WasteType>& wasteTypes();
// Position in wasteTypes(), or -1 for an unknown key.
int wasteTypeIndex(const QString& key);
// Catalog key of a type's name (namespace recording): "steps.mudaTypes.<key>".
QString wasteTypeNameKey(const QString& key);

struct WasteBar {
    QString type;
    int count = 0;
    double widthPercent = 0; // count / scale × 100
    bool operator==(const WasteBar&) const = default;
};

struct WasteSummary {
    // Types with a count above 0, by count descending, ties in type order.
    std::vector<WasteBar> bars;
    int scale = 1;           // the largest count, at least 1
    int affectedSteps = 0;   // distinct steps among the tags
    int stepCount = 0;       // steps handed to the panel
    int affectedPercent = 0; // rounded; 0 without steps
    bool highWaste = false;  // more than half of the steps affected
    bool operator==(const WasteSummary&) const = default;
};

WasteSummary wasteSummary(const std::vector<MudaTag>& tags, int stepCount);

} // namespace taktora::analysis

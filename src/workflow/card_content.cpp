/*
 * Builds the words and colour of a block card from a block record, its optional linked session and
 * a translate function; BlockCardItem lays out the result. A figure appears only when its value is
 * set, in a fixed order, as "label: value". The linked session adds a measured-time figure and its
 * process name.
 */
#include "workflow/card_content.h"

#include "workflow/block_types.h"
#include "workflow/flow_time_format.h"
#include "workflow/workflow_document.h"

namespace taktora::workflow {

QString CardContent::spoken() const {
    // Order read aloud: name, type line, each figure, then the linked process.
    QStringList parts{name, typeLine};
    for (const CardFigure& f : figures)
        parts << f.text;
    if (linkedName)
        parts << *linkedName;
    return parts.join(QStringLiteral(", "));
}

CardContent cardContent(const FlowBlock& b, const std::optional<LinkedSession>& linked, const Translate& tr) {
    CardContent c;
    // blockType maps an unknown key to the custom type, so such a block is also checked for a
    // custom type name below.
    c.type = blockType(b.type).key;
    c.color = blockType(b.type).color;
    c.name = b.name;
    // A custom name that is empty or unset falls back to the translated type label.
    c.typeLine = c.type == QLatin1String("custom") && b.customTypeName && !b.customTypeName->isEmpty()
                     ? *b.customTypeName
                     : tr(blockTypeLabelKey(b.type));
    const auto add = [&c](const QString& label, const QString& value, bool measured = false) {
        c.figures.push_back({label + QStringLiteral(": ") + value, measured});
    };
    if (b.cycleTimeSec)
        add(tr(QStringLiteral("card.cycleTime")), formatCardTime(*b.cycleTimeSec));
    if (b.changeoverTimeSec)
        add(tr(QStringLiteral("card.changeoverTime")), formatCardTime(*b.changeoverTimeSec));
    if (b.availabilityPct)
        add(tr(QStringLiteral("block.availability")), formatFigure(*b.availabilityPct) + QStringLiteral("%"));
    if (b.operators)
        add(tr(QStringLiteral("block.operators")), formatFigure(*b.operators));
    // Only this figure is marked as measured, and only when the session has a time.
    if (linked && linked->measuredSec)
        add(tr(QStringLiteral("block.actualTime")), formatCardTime(*linked->measuredSec), true);
    if (b.costEur)
        add(tr(QStringLiteral("block.cost")), formatFigure(*b.costEur) + QStringLiteral(" €"));
    c.waste = b.mudaTypes;
    // The linked name is set whenever a session exists, even one without a measured time.
    if (linked)
        c.linkedName = linked->prozess;
    return c;
}

} // namespace taktora::workflow

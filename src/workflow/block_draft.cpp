/*
 * Holds the block form as typed texts, checks each number field against its DecimalRule and turns
 * the texts into a FlowBlock for the store. The free functions give the six fields their rule,
 * label key and unit, and figureText turns stored figures back into form text. An edit draft keeps
 * the stored block, so build carries over what the form does not show.
 */
#include "workflow/block_draft.h"

#include "workflow/flow_time_format.h"
#include "workflow/measured_time.h"

#include <cmath>
#include <QLocale>

namespace taktora::workflow {
namespace {

constexpr ScaledDecimal kZero{0, 0};
constexpr ScaledDecimal kTenth{1, 1};
constexpr ScaledDecimal kOne{1, 0};
constexpr ScaledDecimal kCent{1, 2};

// Text that parseDecimal rejects, or a value that is not finite or is below 0, comes back unset,
// so build stores no figure rather than one the store would refuse.
std::optional<double> figure(const QString& text) {
    const auto value = parseDecimal(text);
    if (!value)
        return std::nullopt;
    const double v = toDouble(*value);
    if (!std::isfinite(v) || v < 0)
        return std::nullopt;
    return v;
}

} // namespace

const DecimalRule& numberRule(BlockNumber field) {
    // Built once on first use; only percent has a second bound, 100, where the others have
    // std::nullopt.
    static const DecimalRule seconds{kZero, std::nullopt, kTenth};
    static const DecimalRule percent{kZero, ScaledDecimal{100, 0}, kTenth};
    static const DecimalRule count{kZero, std::nullopt, kOne};
    static const DecimalRule money{kZero, std::nullopt, kCent};
    switch (field) {
    case BlockNumber::CycleTime:
    case BlockNumber::EstimatedTime:
        return seconds;
    case BlockNumber::Availability:
        return percent;
    case BlockNumber::BatchSize:
    case BlockNumber::Operators:
        return count;
    case BlockNumber::Cost:
        return money;
    }
    // Reached only by a value outside the enumerators.
    return seconds;
}

QString numberLabelKey(BlockNumber field) {
    switch (field) {
    case BlockNumber::CycleTime:
        return QStringLiteral("block.cycleTime");
    case BlockNumber::Availability:
        return QStringLiteral("block.availability");
    case BlockNumber::BatchSize:
        return QStringLiteral("block.batchSize");
    case BlockNumber::Operators:
        return QStringLiteral("block.operators");
    case BlockNumber::EstimatedTime:
        return QStringLiteral("block.estimatedTime");
    case BlockNumber::Cost:
        return QStringLiteral("block.cost");
    }
    return {};
}

QString numberUnit(BlockNumber field) {
    switch (field) {
    case BlockNumber::CycleTime:
    case BlockNumber::EstimatedTime:
        return QStringLiteral("s");
    case BlockNumber::Availability:
        return QStringLiteral("%");
    case BlockNumber::Cost:
        return QStringLiteral("€");
    // BatchSize and Operators have no unit.
    default:
        return {};
    }
}

QString figureText(const std::optional<double>& value) {
    if (!value)
        return {};
    // Fixed notation with the shortest round-tripping digits: 12.5 gives "12.5" and 1000000 gives
    // "1000000", never an exponent.
    return QString::number(*value, 'f', QLocale::FloatingPointShortest);
}

BlockDraft::BlockDraft(const FlowBlock& existing) : m_existing(existing) {
    type = existing.type;
    customTypeName = existing.customTypeName.value_or(QString());
    name = existing.name;
    notes = existing.notes;
    linkedSessionId = existing.linkedSessionId;
    setNumber(BlockNumber::CycleTime, figureText(existing.cycleTimeSec));
    setNumber(BlockNumber::Availability, figureText(existing.availabilityPct));
    setNumber(BlockNumber::BatchSize, figureText(existing.batchSize));
    setNumber(BlockNumber::Operators, figureText(existing.operators));
    setNumber(BlockNumber::EstimatedTime, figureText(existing.estimatedTimeSec));
    setNumber(BlockNumber::Cost, figureText(existing.costEur));
    // The changeover time is loaded into no field; build keeps it through the stored copy.
    m_waste = existing.mudaTypes;
}

FieldCheck BlockDraft::check(BlockNumber field) const {
    return checkField(number(field), numberRule(field));
}

void BlockDraft::toggleWaste(const QString& key) {
    // removeOne is true when the key was present, so a key is either removed or appended, never
    // doubled, and the keys stay in switch-on order.
    if (!m_waste.removeOne(key))
        m_waste.push_back(key);
}

bool BlockDraft::canSubmit() const {
    if (name.trimmed().isEmpty())
        return false;
    // Only Invalid blocks submission; any other check result passes.
    for (int i = 0; i < kBlockNumberCount; ++i)
        if (check(BlockNumber(i)) == FieldCheck::Invalid)
            return false;
    return true;
}

void BlockDraft::applyMeasuredTime(double seconds) {
    const QString text = formatFigure(formMeasuredTime(seconds));
    setNumber(BlockNumber::CycleTime, text);
    // Whitespace counts as empty, so a typed estimate is kept while the cycle time is always
    // overwritten.
    if (number(BlockNumber::EstimatedTime).trimmed().isEmpty())
        setNumber(BlockNumber::EstimatedTime, text);
}

FlowBlock BlockDraft::build(Id workflowId, int sortOrder) const {
    FlowBlock b;
    if (m_existing) {
        b = *m_existing;
        // An edit keeps the stored sortOrder and ignores the argument; starting from the copy also
        // keeps id, stamps, position, changeover time and child workflow.
        sortOrder = m_existing->sortOrder;
    }
    b.workflowId = workflowId;
    b.type = type;
    const QString custom = customTypeName.trimmed();
    // Example: type "process" with leftover custom text "Paint" stores no custom name, and neither
    // does "custom" with only spaces.
    b.customTypeName =
        type == QLatin1String("custom") && !custom.isEmpty() ? std::optional<QString>(custom) : std::nullopt;
    b.name = name.trimmed();
    b.notes = notes.trimmed();
    b.cycleTimeSec = figure(number(BlockNumber::CycleTime));
    b.availabilityPct = figure(number(BlockNumber::Availability));
    b.batchSize = figure(number(BlockNumber::BatchSize));
    b.operators = figure(number(BlockNumber::Operators));
    b.estimatedTimeSec = figure(number(BlockNumber::EstimatedTime));
    b.costEur = figure(number(BlockNumber::Cost));
    b.linkedSessionId = linkedSessionId;
    b.mudaTypes = m_waste;
    b.sortOrder = sortOrder;
    return b;
}

} // namespace taktora::workflow

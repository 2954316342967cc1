#pragma once
#include "store/workflow_records.h"
#include "workflow/decimal_field.h"

#include <array>
#include <optional>
#include <QString>
#include <QStringList>

namespace taktora::workflow {

// The six number fields of the block form, in the order shown.
enum class BlockNumber { CycleTime, Availability, BatchSize, Operators, EstimatedTime, Cost };
inline constexpr int kBlockNumberCount = 6;

const DecimalRule& numberRule(BlockNumber field);
// Catalog key of the field's label (namespace workflow) and its unit hint ("s", "%", "€" or empty).
QString numberLabelKey(BlockNumber field);
QString numberUnit(BlockNumber field);

// What the block form holds while the user edits: texts as typed. Builds the
// block that Create or Update block stores.
class BlockDraft {
public:
    // An empty form for a new block of type "process".
    BlockDraft() = default;
    // The form filled from a stored block.
    explicit BlockDraft(const FlowBlock& existing);

    bool isEdit() const { return m_existing.has_value(); }
    const std::optional<FlowBlock>& existing() const { return m_existing; }

    QString type = QStringLiteral("process");
    QString customTypeName;
    QString name;
    QString notes;
    std::optional<Id> linkedSessionId;

    const QString& number(BlockNumber field) const { return m_numbers[size_t(field)]; }
    void setNumber(BlockNumber field, const QString& text) { m_numbers[size_t(field)] = text; }
    FieldCheck check(BlockNumber field) const;

    // Waste types in the order they were switched on.
    const QStringList& wasteTypes() const { return m_waste; }
    void toggleWaste(const QString& key);

    // A trimmed name and no field out of range or off its step.
    bool canSubmit() const;

    // Writes a measured time, rounded to one decimal, into the cycle time and,
    // when that field is empty, into the estimated time.
    void applyMeasuredTime(double seconds);

    // The block to store: the custom type name only for "custom", the trimmed
    // texts, each valid figure, and the changeover time and child workflow of
    // the stored block carried over, since the form shows neither.
    FlowBlock build(Id workflowId, int sortOrder) const;

private:
    std::optional<FlowBlock> m_existing;
    std::array<QString, kBlockNumberCount> m_numbers;
    QStringList m_waste;
};

// A stored figure as the form shows it: the shortest text that reads back exactly.
QString figureText(const std::optional<double>& value);

} // namespace taktora::workflow

#pragma once
#include "store/reflection.h"

#include <optional>
#include <QString>
#include <vector>

namespace taktora::coaching {

// Green: the current condition is well captured in numbers; yellow: partly;
// red: not at all. None while fewer than two fields are answered.
enum class MeasurabilityLevel { None, Green, Yellow, Red };

MeasurabilityLevel measurabilityLevel(const std::optional<Measurability>& m);

enum class MeasurabilityField { IsNumerical, DataSource, Frequency, ValueType };

// One row of the measurability check: its prompt and its choices (stored
// value and label), with catalog keys of the coaching namespace.
struct MeasurabilityRow {
    MeasurabilityField field;
    const char* promptKey;
    std::vector<std::pair<QString, const char*>> choices;
};
const std::vector<MeasurabilityRow>& measurabilityRows();

QString& fieldOf(Measurability& m, MeasurabilityField field);
const QString& fieldOf(const Measurability& m, MeasurabilityField field);

} // namespace taktora::coaching

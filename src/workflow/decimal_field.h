#pragma once
#include <cstdint>
#include <optional>
#include <QString>

// Typed decimal numbers compared as scaled integers, so that "0.3" is a
// multiple of 0.1 although neither has an exact binary value.
namespace taktora::workflow {

// units / 10^scale
struct ScaledDecimal {
    std::int64_t units = 0;
    int scale = 0;
};

// A sign, digits and at most one decimal mark ("." or ","); blanks around are
// ignored. Nothing for empty or malformed text or more than 18 digits.
std::optional<ScaledDecimal> parseDecimal(const QString& text);
double toDouble(const ScaledDecimal& d);
// -1, 0 or 1.
int compare(const ScaledDecimal& a, const ScaledDecimal& b);
// Whether `value` is a whole multiple of `step` (a step of 0 accepts everything).
bool isMultipleOf(const ScaledDecimal& value, const ScaledDecimal& step);

// The rules of one number field of the block form.
struct DecimalRule {
    ScaledDecimal minimum;
    std::optional<ScaledDecimal> maximum;
    ScaledDecimal step;
};

enum class FieldCheck { Empty, Valid, Invalid };
// Empty text is allowed (the figure stays unset).
FieldCheck checkField(const QString& text, const DecimalRule& rule);

} // namespace taktora::workflow

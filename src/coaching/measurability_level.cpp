/*
 * Grades a measurability check from its four stored answers and supplies the rows the check is
 * drawn from. measurabilityLevel counts the answered fields before it looks at their values.
 * measurabilityRows holds each field's prompt key and its stored values with their label keys.
 * fieldOf maps a field to the matching string of a Measurability, so code that walks the rows can
 * read or write each answer.
 */
#include "coaching/measurability_level.h"

namespace taktora::coaching {

MeasurabilityLevel measurabilityLevel(const std::optional<Measurability>& m) {
    if (!m)
        return MeasurabilityLevel::None;
    // Counts the non-empty answers among the four fields. With fewer than two the check is not
    // graded, so an answer of only isNumerical = "yes" still gives None.
    int answered = 0;
    for (const QString* f : {&m->isNumerical, &m->dataSource, &m->frequency, &m->valueType})
        answered += f->isEmpty() ? 0 : 1;
    if (answered < 2)
        return MeasurabilityLevel::None;
    // Green needs a numerical "yes" and a source of "measured" or "system". A "yes" with source
    // "observed" falls through to Yellow, as does "partial" with any source; "no" gives Red
    // whatever the source.
    if (m->isNumerical == QLatin1String("yes") &&
        (m->dataSource == QLatin1String("measured") || m->dataSource == QLatin1String("system")))
        return MeasurabilityLevel::Green;
    if (m->isNumerical == QLatin1String("no"))
        return MeasurabilityLevel::Red;
    return MeasurabilityLevel::Yellow;
}

const std::vector<MeasurabilityRow>& measurabilityRows() {
    // Built once on the first call and kept for the rest of the run, so the returned reference
    // stays valid. The stored values here must match the strings compared in measurabilityLevel.
    static const std::vector<MeasurabilityRow> rows = {
        {MeasurabilityField::IsNumerical,
         "page.measNumerical",
         {{QStringLiteral("yes"), "page.measYes"},
          {QStringLiteral("partial"), "page.measPartial"},
          {QStringLiteral("no"), "page.measNo"}}},
        {MeasurabilityField::DataSource,
         "page.measDataSource",
         {{QStringLiteral("measured"), "page.measMeasured"},
          {QStringLiteral("system"), "page.measSystem"},
          {QStringLiteral("observed"), "page.measObserved"},
          {QStringLiteral("estimated"), "page.measEstimated"}}},
        {MeasurabilityField::Frequency,
         "page.measFrequency",
         {{QStringLiteral("daily"), "page.measDaily"},
          {QStringLiteral("weekly"), "page.measWeekly"},
          {QStringLiteral("monthly"), "page.measMonthly"},
          {QStringLiteral("rarely"), "page.measRarely"}}},
        {MeasurabilityField::ValueType,
         "page.measValueType",
         {{QStringLiteral("process"), "page.measProcess"},
          {QStringLiteral("result"), "page.measResult"},
          {QStringLiteral("both"), "page.measBoth"}}},
    };
    return rows;
}

const QString& fieldOf(const Measurability& m, MeasurabilityField field) {
    switch (field) {
    case MeasurabilityField::IsNumerical:
        return m.isNumerical;
    case MeasurabilityField::DataSource:
        return m.dataSource;
    case MeasurabilityField::Frequency:
        return m.frequency;
    case MeasurabilityField::ValueType:
        // ValueType leaves the switch so that the return after it also covers any value outside
        // the enum, and every path returns a reference.
        break;
    }
    return m.valueType;
}

QString& fieldOf(Measurability& m, MeasurabilityField field) {
    // Reuses the const overload; casting the constness away is sound because m itself is
    // non-const.
    return const_cast<QString&>(fieldOf(static_cast<const Measurability&>(m), field));
}

} // namespace taktora::coaching

#pragma once
#include "store/json.h"
#include "store/reflection.h"

namespace taktora {

// Reflections are read from and written to their stored documents here only.

// The stored name of a question's answer ("targetState"); the coaching
// catalog and the table's column ids use the same name.
QString questionKey(Question q);
// The stored name of a predefined metric ("zykluszeitSec"); also its catalog
// key and column id.
QString coachingKpiKey(CoachingKpi kpi);

Reflection reflectionFromJson(const Json& record);
// The content of a round: the five answers, then the optional parts that are present.
Json reflectionContentToJson(const Reflection& content);
// A whole record as stored (without its key).
Json reflectionToJson(const Reflection& reflection);
// The stored names of the optional parts, for removing the ones a new content lacks.
std::vector<std::string> reflectionOptionalFields();
Json reflectionAnswerChange(Question q, const QString& text);

} // namespace taktora

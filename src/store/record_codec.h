#pragma once
#include "store/json.h"
#include "store/records.h"

namespace taktora {

// Typed records are read from and written to their stored documents here only.
// Readers treat an absent field, a null and a value of the wrong type alike.

std::optional<Measurement> measurementFromJson(const Json& value);
Json measurementToJson(const std::optional<Measurement>& m);
MeasurementList measurementListFromJson(const Json& value);
Json measurementListToJson(const MeasurementList& list);

Step stepFromJson(const Json& record);
Session sessionFromJson(const Json& record);

// Empty slots for a new step or a reset recording.
Json emptySlots(size_t count);

} // namespace taktora

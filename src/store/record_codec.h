#pragma once
#include "store/json.h"
#include "store/records.h"

#include <string_view>

namespace taktora {

// Typed records are read from and written to their stored documents here only.
// Readers treat an absent field, a null and a value of the wrong type alike.

std::optional<Measurement> measurementFromJson(const Json& value);
Json measurementToJson(const std::optional<Measurement>& m);
MeasurementList measurementListFromJson(const Json& value);
Json measurementListToJson(const MeasurementList& list);

Step stepFromJson(const Json& record);
// The whole stored record of a step, its key included where it has one.
Json stepToJson(const Step& step);
// The same from the stored text, without building a JSON tree; throws Error on unreadable text.
Step stepFromDocument(std::string_view document);
Session sessionFromJson(const Json& record);
MudaTag mudaTagFromJson(const Json& record);
// The stored fields of a tag, `id` left out.
Json mudaTagToJson(const MudaTag& tag);

// Empty slots for a new step or a reset recording.
Json emptySlots(size_t count);

// Change documents for the typed operations, so that stored field names stay here.
Json sessionHeaderChanges(const SessionHeader& header);
Json sessionNameChange(const QString& name);
Json costSettingChange(CostSetting setting, std::optional<double> value);
Json targetTaktChange(std::optional<double> seconds);
Json recordingNamesChange(const QStringList& names);
Json stepNameChange(const QString& name);
Json stepNumberChange(int nr);
Json stepTimesChange(const MeasurementList& current);
Json stepArchivesChange(const std::vector<MeasurementList>& archives);
// A category, or null to clear it.
Json valueCategoryChange(const std::optional<QString>& category);
// A percentage, or null for the default (rating 100, allowance 0, accuracy 5).
Json stepRatingChange(std::optional<double> percent);
Json allowanceChange(std::optional<double> percent);
Json accuracyChange(std::optional<double> percent);
// The stored field a cleared category removes.
const char* valueCategoryField();

} // namespace taktora

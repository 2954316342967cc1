#pragma once
#include "store/reflection.h"

#include <QString>
#include <vector>

namespace taktora {
class Preferences;
}

namespace taktora::coaching {

// The coaching page's own domain: it chooses the metric labels only.
enum class CoachingDomain { Production, Administration };

// Any stored value but "administration" reads as production.
CoachingDomain readCoachingDomain(const Preferences& prefs);
void writeCoachingDomain(Preferences& prefs, CoachingDomain domain);

QString kpiUnit(CoachingKpi kpi);
// "kpi.production.oee" or "kpi.administration.oee" (coaching catalog).
QString kpiLabelKey(CoachingKpi kpi, CoachingDomain domain);

// A metric the user added to the metric block.
struct CustomKpiDef {
    QString name;
    QString unit; // "-" when left blank
    bool operator==(const CustomKpiDef&) const = default;
};

// A missing or unreadable entry reads as no definitions.
std::vector<CustomKpiDef> readCustomKpiDefs(const Preferences& prefs);
void writeCustomKpiDefs(Preferences& prefs, const std::vector<CustomKpiDef>& defs);
// Appends a definition with the trimmed name (at most 100 characters) and
// the trimmed unit (at most 20, "-" when blank). False when the name is
// blank or already defined.
bool addCustomKpiDef(std::vector<CustomKpiDef>& defs, const QString& name, const QString& unit);

// A metric value as the table and the fields show it: the shortest decimal
// text, with a comma as decimal mark where `decimalComma`.
QString formatKpiValue(double value, bool decimalComma);

} // namespace taktora::coaching

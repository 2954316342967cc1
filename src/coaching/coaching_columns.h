#pragma once
#include "coaching/coaching_metrics.h"
#include "store/reflection.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace taktora {
class Preferences;
}

namespace taktora::coaching {

// A column the coaching table can show between its date and action columns.
struct CoachingColumn {
    enum class Kind { Question, Measurability, Kpi, Custom };
    Kind kind = Kind::Question;
    QString id;                                // "targetState", "measurability", "oee", "custom:Quantity"
    Question question = Question::TargetState; // Kind::Question
    CoachingKpi kpi = CoachingKpi::CycleTime;  // Kind::Kpi
    CustomKpiDef custom;                       // Kind::Custom
};

// In their fixed order: the five questions, measurability, the six
// predefined metrics, one column per custom metric definition.
std::vector<CoachingColumn> columnCatalogue(const std::vector<CustomKpiDef>& customDefs);

QStringList defaultVisibleColumns();
// A missing or unreadable entry reads as the default set.
QStringList readVisibleColumns(const Preferences& prefs);
void writeVisibleColumns(Preferences& prefs, const QStringList& ids);

// The catalogue's columns whose id is in `visible`, in catalogue order.
std::vector<CoachingColumn> visibleColumns(const std::vector<CoachingColumn>& catalogue,
                                           const QStringList& visible);

} // namespace taktora::coaching

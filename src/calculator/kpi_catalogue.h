#pragma once
#include <functional>
#include <optional>
#include <QString>
#include <QStringView>
#include <vector>

// The KPIs a target KPI entry can name. Other subsystems use the same keys.
namespace taktora::calc {

enum class KpiSource {
    Measured,   // from the measured KPIs of a recording
    Calculated, // from the target side's condition results
};

struct KpiDefinition {
    const char* key;
    const char* germanLabel; // shown when the catalog has no text
    const char* unitCode;    // "Sek", "Min", "%", "Stk/MA" or empty
    KpiSource source;
};

// The 21 definitions in catalogue order.
const std::vector<KpiDefinition>& kpiDefinitions();
const KpiDefinition* findKpi(QStringView key);

struct KpiInfo {
    QString key;
    QString label;
    QString unit; // empty where the KPI has no unit
    KpiSource source = KpiSource::Measured;
};

// Looks up a catalog key ("kpi.oee") and returns its text, or an empty text
// or the key itself when the catalog has none.
using KpiTranslate = std::function<QString(const QString& key)>;

// Labels and units in the current language, the German texts where the
// catalog has none. The texts do not follow the work domain.
std::vector<KpiInfo> kpiCatalogue(const KpiTranslate& translate);
// The same through the program's catalogs (namespace `common`).
std::vector<KpiInfo> kpiCatalogue();

} // namespace taktora::calc

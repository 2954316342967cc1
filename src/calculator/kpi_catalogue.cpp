/*
 * Holds the fixed KPI table and turns it into display entries with translated labels and units.
 * The translate function is asked for "kpi.<key>" and, for the four known unit codes, a unit key.
 * lookup falls back to the German label or the raw unit code when the text is empty or repeats the
 * key. The overload without parameters translates through the program catalog in namespace common.
 */
#include "calculator/kpi_catalogue.h"

#include "i18n/catalog.h"

namespace taktora::calc {
namespace {

// Only these four codes have catalog keys. Any other code gets an empty key and is shown as it
// stands.
QString unitKey(QStringView code) {
    if (code == u"Sek")
        return QStringLiteral("kpi.unitSec");
    if (code == u"Min")
        return QStringLiteral("kpi.unitMin");
    if (code == u"%")
        return QStringLiteral("kpi.unitPct");
    if (code == u"Stk/MA")
        return QStringLiteral("kpi.unitPcsPerEmp");
    return {};
}

QString lookup(const KpiTranslate& translate, const QString& key, const QString& fallback) {
    const QString text = translate ? translate(key) : QString();
    // A text equal to the key counts as missing, as does a null translate function.
    return text.isEmpty() || text == key ? fallback : text;
}

} // namespace

const std::vector<KpiDefinition>& kpiDefinitions() {
    using enum KpiSource;
    // Built once, on the first call. findKpi returns pointers into this static vector.
    static const std::vector<KpiDefinition> defs = {
        {"nwzz", "NWZZ", "Sek", Measured},
        {"avgCycleTime", "Ø Zykluszeit", "Sek", Measured},
        {"minCycleTime", "Min Zykluszeit", "Sek", Measured},
        {"maxCycleTime", "Max Zykluszeit", "Sek", Measured},
        {"totalAssemblyTime", "Montagezeit gesamt", "Sek", Measured},
        {"avgStepTime", "Ø Schrittzeit", "Sek", Measured},
        {"cycleCount", "Anzahl Zyklen", "", Measured},
        {"stepCount", "Anzahl Schritte", "", Measured},
        {"kundentaktSec", "Kundentakt", "Sek", Calculated},
        {"montageZeitGesamtSec", "Montagezeit ges. (ber.)", "Sek", Calculated},
        {"montageZeitProStueckSec", "Montagezeit/Stück", "Sek", Calculated},
        {"produktivitaet", "Produktivität", "Stk/MA", Calculated},
        {"swip", "SWIP", "", Calculated},
        {"kapazitaetAuslastungPct", "Kapaz.-Auslastung", "%", Calculated},
        {"durchlaufzeitMin", "Durchlaufzeit", "Min", Calculated},
        {"nettoArbeitszeitMin", "Netto-Arbeitszeit", "Min", Calculated},
        {"mitarbeiterProTag", "MA / Tag", "", Calculated},
        {"ruestzeitMin", "Rüstzeit", "Min", Calculated},
        {"stoerzeitMin", "Störzeit", "Min", Calculated},
        {"geplZykluszeitSec", "Gepl. Zykluszeit", "Sek", Calculated},
        {"oee", "OEE", "%", Calculated},
    };
    return defs;
}

const KpiDefinition* findKpi(QStringView key) {
    // A linear scan with an exact, case-sensitive match. An unknown key yields nullptr.
    for (const auto& def : kpiDefinitions()) {
        if (key == QLatin1String(def.key))
            return &def;
    }
    return nullptr;
}

std::vector<KpiInfo> kpiCatalogue(const KpiTranslate& translate) {
    std::vector<KpiInfo> out;
    out.reserve(kpiDefinitions().size());
    for (const auto& def : kpiDefinitions()) {
        KpiInfo info;
        info.key = QString::fromLatin1(def.key);
        // For example, key "oee" asks for "kpi.oee", and "OEE" is shown when there is no text.
        info.label = lookup(translate, QStringLiteral("kpi.") + info.key, QString::fromUtf8(def.germanLabel));
        const QString code = QString::fromUtf8(def.unitCode);
        const QString key = unitKey(code);
        // Unit codes without a catalog key skip translation.
        info.unit = key.isEmpty() ? code : lookup(translate, key, code);
        info.source = def.source;
        out.push_back(std::move(info));
    }
    return out;
}

std::vector<KpiInfo> kpiCatalogue() {
    return kpiCatalogue([](const QString& key) { return i18n::tr(key, {}, QStringLiteral("common")); });
}

} // namespace taktora::calc

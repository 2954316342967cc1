#pragma once
#include <QDateTime>
#include <QString>

// The calculator's displays, the same in every language. German money and
// whole euros are numbers::formatGermanNumber and numbers::formatWholeEuros.
namespace taktora::calc {

// Exactly one decimal with a point, halves up: 270 -> "270.0"; infinity -> "∞".
QString formatOneDecimal(double value);

// Seconds below 120 as rounded seconds ("109s"), then minutes below 120
// ("2.5 Min"), hours below 48 ("3.0 Std"), else days ("2.5 Tage").
QString formatCalcDuration(double seconds);

// A "yyyy-MM-dd" text as a German date ("14.12.2026"); other text unchanged.
QString formatGermanDate(const QString& isoDate);
// A local date and time in German form: "14.12.2026, 10:15:30".
QString formatGermanDateTime(const QDateTime& when);
QString formatGermanDateTime(qint64 msSinceEpoch);

// A stored number as a field shows it: shortest text that reads back the
// same, a point as decimal mark ("12.5", "3").
QString formatPlainNumber(double value);

} // namespace taktora::calc

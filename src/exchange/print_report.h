#pragma once
#include "store/records.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace taktora::exchange {

// What the printed report of one recording says, every value already a
// text: the painter only lays it out. The current recording only; archives
// are not part of the report.
struct ReportModel {
    QString title;
    // Label and value; the target takt and cycles per day only when set.
    std::vector<std::pair<QString, QString>> header;
    // Nr, Step, Z1 … ZN, Avg, Min, Max, Category.
    QStringList columns;
    // One per step in `nr` order, a cell per column.
    std::vector<QStringList> rows;
    // Per row, the cycles whose time is excluded: printed struck through.
    std::vector<std::vector<int>> excludedCycles;
    QString totalsLabel;
    QStringList totals; // one per cycle
    QString footer;
    QString footnote; // a second footer line, where a mark in the table needs saying
    int cycleCount = 0;
};

// Columns before the cycles (Nr, Step) and after them (Avg, Min, Max, Category).
inline constexpr int kReportLeadColumns = 2;
inline constexpr int kReportTailColumns = 4;

// The report in the catalog's current language, dated `today` in its footer.
ReportModel buildReport(const Session& session, const std::vector<Step>& steps, const QDate& today);

// Today as the program counts it: the UTC date of the wall clock.
QDate reportToday();

} // namespace taktora::exchange

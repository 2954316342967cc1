#include "exchange/print_report.h"

#include "i18n/catalog.h"
#include "recording/duration_format.h"
#include "recording/statistics.h"
#include "store/clock.h"

#include <algorithm>
#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

namespace taktora::exchange {
namespace {

const QString kNoValue = QStringLiteral("\u2014");

QString text(const char* key) {
    return i18n::tr(QStringLiteral("export.") + QLatin1String(key));
}

// Session settings as typed: 45 -> "45", 37.5 -> "37.5", whatever the system locale.
QString plainNumber(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString timeOrDash(const std::optional<Measurement>& slot) {
    return slot ? formatSeconds(slot->deltaMs) : kNoValue;
}

QString categoryText(const std::optional<QString>& category) {
    const QString value = category.value_or(QString());
    const QString key = QStringLiteral("export.category_") + value;
    const QString found = i18n::tr(key);
    // The catalog answers a missing key with its path: show the stored value as it is.
    if (found != key)
        return found;
    return value.isEmpty() ? kNoValue : value;
}

QStringList stepRow(const Step& step, int cycles) {
    QStringList row;
    row.reserve(kReportLeadColumns + cycles + kReportTailColumns);
    row << QString::number(step.nr) << step.name;
    for (int c = 0; c < cycles; ++c)
        row << (size_t(c) < step.measurements.size() ? timeOrDash(step.measurements[size_t(c)]) : kNoValue);
    const StepStats stats = stepStats(step.measurements);
    if (stats.count > 0)
        row << formatSeconds(stats.avgMs) << formatSeconds(stats.minMs) << formatSeconds(stats.maxMs);
    else
        row << kNoValue << kNoValue << kNoValue;
    row << categoryText(step.valueCategory);
    return row;
}

} // namespace

ReportModel buildReport(const Session& session, const std::vector<Step>& unordered, const QDate& today) {
    std::vector<Step> steps = unordered;
    std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.nr < b.nr; });
    size_t longest = 0;
    for (const Step& step : steps)
        longest = std::max(longest, step.measurements.size());
    const int cycles = int(longest);

    ReportModel report;
    report.cycleCount = cycles;
    report.title = text("reportTitle");
    report.header = {{text("process"), session.prozess},
                     {text("date"), session.aufnahmedatum},
                     {text("employee"), session.mitarbeiter},
                     {text("coach"), session.coach}};
    if (session.targetTaktTimeSec)
        report.header.emplace_back(text("targetTaktTime"),
                                   plainNumber(*session.targetTaktTimeSec) + QStringLiteral(" s"));
    if (session.cyclesPerDay)
        report.header.emplace_back(text("cyclesPerDay"), plainNumber(*session.cyclesPerDay));

    report.columns << text("nr") << text("step");
    // "Z" and the cycle number in every language.
    for (int c = 1; c <= cycles; ++c)
        report.columns << QStringLiteral("Z%1").arg(c);
    report.columns << text("avg") << text("min") << text("max") << text("category");

    report.rows.reserve(steps.size());
    bool anyExcluded = false;
    for (const Step& step : steps) {
        report.rows.push_back(stepRow(step, cycles));
        std::vector<int>& excluded = report.excludedCycles.emplace_back();
        for (int c = 0; c < int(step.measurements.size()); ++c)
            if (step.measurements[size_t(c)] && step.measurements[size_t(c)]->excluded)
                excluded.push_back(c);
        anyExcluded = anyExcluded || !excluded.empty();
    }

    report.totalsLabel = text("cycleTotalRow");
    for (int c = 0; c < cycles; ++c) {
        const double total = cycleTotalMs(steps, c);
        report.totals << (total != 0 ? formatSeconds(total) : kNoValue);
    }
    // Day.month.year in every language.
    report.footer =
        text("footer") + QStringLiteral(" \u00b7 ") + today.toString(QStringLiteral("dd.MM.yyyy"));
    // A struck-through time on paper needs its reading said once.
    if (anyExcluded)
        report.footnote = text("excludedNote");
    return report;
}

QDate reportToday() {
    return QDateTime::fromMSecsSinceEpoch(nowMs(), QTimeZone::utc()).date();
}

} // namespace taktora::exchange

/*
 * Turns each step's measurements into figures via `stepStats` and builds bar rows for two views.
 * The bottleneck view is scaled to the slowest average; the takt view is scaled to the largest of
 * the takt, the averages and 1 ms. It also formats and parses the takt time as shown and typed.
 */
#include "analysis/bottleneck_takt.h"

#include "recording/duration_format.h"
#include "recording/number_format.h"
#include "recording/statistics.h"

#include <algorithm>
#include <cmath>
#include <QRegularExpression>

namespace taktora::analysis {

// `position` is the index among all handed steps, so skipped steps leave gaps: if only steps 0 and
// 2 have data, the positions are 0 and 2.
std::vector<StepFigures> takingPartSteps(const std::vector<Step>& steps) {
    std::vector<StepFigures> out;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const StepStats s = stepStats(steps[i].measurements);
        if (s.avgMs <= 0)
            continue;
        out.push_back({steps[i].id, int(i), steps[i].name, s.avgMs, s.minMs, s.maxMs, s.maxMs - s.minMs});
    }
    return out;
}

BottleneckAnalysis analyseBottleneck(const std::vector<Step>& steps) {
    BottleneckAnalysis out;
    const auto figures = takingPartSteps(steps);
    if (figures.empty())
        return out;
    // The strict `>` keeps the earlier step on ties.
    std::size_t slowest = 0;
    for (std::size_t i = 1; i < figures.size(); ++i)
        if (figures[i].avgMs > figures[slowest].avgMs)
            slowest = i;
    const double scale = figures[slowest].avgMs;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        // Bars are relative to the slowest step: averages of 2000 ms and 5000 ms give 40 and 100.
        // A minimum marker appears only when the step's times vary.
        BottleneckRow row{figures[i], i == slowest, figures[i].avgMs / scale * 100.0, std::nullopt};
        if (figures[i].rangeMs > 0)
            row.minMarkerPercent = figures[i].minMs / scale * 100.0;
        out.totalCycleMs += figures[i].avgMs;
        out.rows.push_back(std::move(row));
    }
    out.bottleneckRow = int(slowest);
    return out;
}

TaktAnalysis analyseTakt(const std::vector<Step>& steps, std::optional<double> taktSec) {
    TaktAnalysis out;
    // The takt arrives in seconds and is stored in ms; a missing or non-positive takt becomes 0,
    // meaning none.
    out.taktMs = taktSec && *taktSec > 0 ? *taktSec * 1000.0 : 0;
    const auto figures = takingPartSteps(steps);
    // The 1 ms floor keeps the divisions below from ever dividing by zero. For example, a 30 s
    // takt with averages of 20 s and 40 s gives a scale of 40000 ms, bars of 50 and 100, and a
    // takt line at 75.
    out.scaleMs = std::max(1.0, out.taktMs);
    for (const auto& f : figures) {
        out.scaleMs = std::max(out.scaleMs, f.avgMs);
        out.totalCycleMs += f.avgMs;
    }
    for (const auto& f : figures) {
        const bool over = out.taktMs > 0 && f.avgMs > out.taktMs;
        out.overTaktCount += over ? 1 : 0;
        out.rows.push_back({f, over, f.avgMs / out.scaleMs * 100.0});
    }
    if (out.hasTakt())
        out.taktLinePercent = std::min(100.0, out.taktMs / out.scaleMs * 100.0);
    // Without a takt, the difference is the whole total cycle time.
    out.differenceMs = out.totalCycleMs - out.taktMs;
    return out;
}

QString formatTaktDifference(double differenceMs) {
    return (differenceMs <= 0 ? QStringLiteral("-") : QStringLiteral("+")) +
           formatSeconds(std::abs(differenceMs));
}

QString formatTaktSeconds(double seconds) {
    return QString::number(seconds, 'g', 12);
}

std::optional<double> parseTaktInput(const QString& text) {
    // Takes an optional sign and a number whose digit groups may be joined by `.` or `,`, so "27,5
    // s" yields "27,5" for the decimal parser.
    static const QRegularExpression leading(QStringLiteral("^\\s*[+-]?(?:[0-9]+(?:[.,][0-9]+)*|[.,][0-9]+)"));
    const auto match = leading.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const auto value = numbers::parseNumber(match.captured(0), numbers::NumberKind::Decimal);
    if (!value || !std::isfinite(*value) || *value <= 0)
        return std::nullopt;
    return value;
}

} // namespace taktora::analysis

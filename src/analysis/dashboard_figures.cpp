/*
 * Derives the dashboard's figures from the recorded steps and an optional calculator snapshot, and
 * holds the fixed tone colours and text formats. dashboardFigures compacts each step's counted
 * times and builds cycle totals from them. It then computes the snapshot's IST results and picks
 * the disruption share. addDisruption reads both the complete cycles and istResult, so it must run
 * after both are set.
 */
#include "analysis/dashboard_figures.h"

#include "recording/number_format.h"
#include "recording/statistics.h"

#include <algorithm>
#include <cmath>

namespace taktora::analysis {
namespace {

StepSummary summarise(const Step& step) {
    StepSummary out;
    out.name = step.name;
    double sum = 0;
    for (const auto& slot : step.measurements) {
        // Slots without a counted time are skipped and later times move up, so cycle c means each
        // step's c-th counted time.
        const auto time = countedMs(slot);
        if (!time)
            continue;
        out.measurements.push_back(*time);
        sum += *time;
    }
    if (!out.measurements.empty())
        out.avgMs = sum / double(out.measurements.size());
    return out;
}

void addCycles(DashboardFigures& f) {
    for (const auto& s : f.steps) {
        f.cycleCount = std::max(f.cycleCount, int(s.measurements.size()));
        for (double v : s.measurements)
            f.totalMs += v;
    }
    // The average divides the total of all times, incomplete cycles included, by the longest list.
    // For example, A [2, 3] and B [4] give total 9, average 4.5, cycles 6 (complete) and 3
    // (incomplete), best 6, and stability 133 capped to 100.
    f.avgCycleMs = f.cycleCount > 0 ? f.totalMs / f.cycleCount : 0;
    for (int c = 0; c < f.cycleCount; ++c) {
        double sum = 0;
        bool complete = true;
        for (const auto& s : f.steps) {
            if (c < int(s.measurements.size()))
                sum += s.measurements[size_t(c)];
            else
                complete = false;
        }
        f.cycleTotals.push_back(sum);
        if (complete && sum > 0)
            f.completeCycles.push_back(sum);
    }
    if (!f.completeCycles.empty())
        f.bestCycleMs = *std::min_element(f.completeCycles.begin(), f.completeCycles.end());
    if (f.bestCycleMs > 0 && f.avgCycleMs > 0)
        f.stabilityPct = std::min(100.0, f.bestCycleMs / f.avgCycleMs * 100);
}

void addDisruption(DashboardFigures& f, const std::optional<calc::CalcState>& snapshot) {
    double completeAvg = 0;
    for (double c : f.completeCycles)
        completeAvg += c;
    if (!f.completeCycles.empty())
        completeAvg /= double(f.completeCycles.size());
    // The measured share is how far the mean complete cycle exceeds the best one: complete cycles
    // 6 and 8 give (7 − 6) / 7 = 14.3%.
    if (completeAvg > 0 && f.bestCycleMs > 0) {
        f.disruptionPct = std::clamp((completeAvg - f.bestCycleMs) / completeAvg * 100, 0.0, 100.0);
        f.disruptionSource = DisruptionSource::Measured;
        return;
    }
    // istResult is only set when a snapshot exists, so a positive share here means snapshot holds
    // a value when it is dereferenced.
    f.disruptionPct = f.istResult ? f.istResult->stoerungsanteilPct : 0;
    if (f.disruptionPct > 0)
        f.disruptionSource =
            calc::isDemoState(*snapshot) ? DisruptionSource::Demo : DisruptionSource::Calculator;
}

} // namespace

DashboardFigures dashboardFigures(const std::vector<Step>& steps,
                                  const std::optional<calc::CalcState>& snapshot) {
    DashboardFigures f;
    f.steps.reserve(steps.size());
    for (const auto& step : steps)
        f.steps.push_back(summarise(step));
    addCycles(f);
    if (snapshot)
        f.istResult = calc::computeCondition(snapshot->ist);
    addDisruption(f, snapshot);
    f.measured = calc::measuredKpis(steps);
    return f;
}

Tone disruptionTone(double sharePct) {
    if (sharePct <= 5)
        return Tone::Good;
    return sharePct <= 15 ? Tone::Warning : Tone::Bad;
}

Tone gaugeTone(double pct) {
    if (pct > 80)
        return Tone::Good;
    return pct > 60 ? Tone::Warning : Tone::Bad;
}

QColor toneColor(Tone tone) {
    switch (tone) {
    case Tone::Good:
        return QColor(0x22, 0xc5, 0x5e);
    case Tone::Warning:
        return QColor(0xf5, 0x9e, 0x0b);
    case Tone::Bad:
        return QColor(0xef, 0x44, 0x44);
    case Tone::Neutral:
    case Tone::Muted:
        break;
    }
    return {};
}

QString formatShortDuration(double ms) {
    const double seconds = ms / 1000;
    if (seconds < 60)
        return numbers::formatFixed(seconds, 1) + QLatin1Char('s');
    auto minutes = std::int64_t(std::floor(seconds / 60));
    // Seconds are rounded after the whole minutes are taken, so 119.6 s gives 1 m 60 s, which is
    // carried to "2m 0s"; the seconds are not zero-padded.
    auto rest = std::int64_t(numbers::roundHalfUp(seconds - double(minutes) * 60, 0));
    if (rest >= 60) {
        ++minutes;
        rest -= 60;
    }
    return QStringLiteral("%1m %2s").arg(minutes).arg(rest);
}

QString formatOneDecimal(double value) {
    return std::isfinite(value) ? numbers::formatFixed(value, 1) : QString::fromUtf8(kDash);
}

QString formatKpiTableValue(double value, bool percent) {
    if (percent)
        return formatOneDecimal(value) + QLatin1Char('%');
    if (value == 0 || !std::isfinite(value))
        return QString::fromUtf8(kDash);
    return numbers::formatFixed(value, std::abs(value) >= 100 ? 0 : 1);
}

CutText cutTableText(const QString& text) {
    // size() counts UTF-16 code units, so a character outside the basic plane counts as two and a
    // cut can split it.
    if (text.size() <= kTableTextLimit)
        return {text, {}};
    return {text.left(kTableTextLimit) + QStringLiteral("\u2026"), text};
}

} // namespace taktora::analysis

/*
 * Turns a recording's steps and calculator state into chart series for a ChartConfig. Recording
 * positions run 0..archived-1 for the archives, and position archived is the current recording;
 * listOf maps a position to a step's measurement list. buildSeries hands recording-level and
 * calculator metrics to recordingLevelSeries. Otherwise, depending on the x axis, it builds one
 * series per drawn recording, one series summed per recording, or one single-point series per
 * cycle. xLabels produces the matching axis labels, and hasAnyPoint tells whether anything is
 * drawable.
 */
#include "analysis/series.h"

#include "analysis/metrics.h"
#include "calculator/calc_formulas.h"
#include "recording/statistics.h"

#include <algorithm>
#include <array>

namespace taktora::analysis {
namespace {

QString stepLabel(const Step& step, bool byName) {
    return byName ? step.name : QString::number(step.nr);
}

// Texts longer than limit keep limit characters plus an ellipsis, so a 15-character name cut at 12
// becomes 13 characters.
QString cut(const QString& text, int limit) {
    return text.size() > limit ? text.left(limit) + QStringLiteral("…") : text;
}

// Steps may hold different numbers of slots; the longest sets the number of cycles.
int slotCount(const std::vector<Step>& steps) {
    std::size_t n = 0;
    for (const auto& s : steps)
        n = std::max(n, s.measurements.size());
    return static_cast<int>(n);
}

const MeasurementList& listOf(const Step& step, int recording, int archived) {
    static const MeasurementList empty;
    // Any position at or past the archive count means the current measurements; a step with fewer
    // archives than the position yields the shared static empty list.
    if (recording >= archived)
        return step.measurements;
    return recording < static_cast<int>(step.previousRecordings.size())
               ? step.previousRecordings[static_cast<std::size_t>(recording)]
               : empty;
}

std::vector<Series> recordingLevelSeries(const ChartConfig& config, const SeriesInput& in) {
    Series s{config.yAxis, paletteColor(0), {}};
    const int archived = archivedCount(in.steps);
    const QString& key = config.yAxis;
    if (key == QLatin1String("totalCycleTimeSec")) {
        auto total = [&](int r) {
            double sum = 0;
            for (const auto& step : in.steps)
                sum += stepStats(listOf(step, r, archived)).avgMs / 1000.0;
            return sum;
        };
        for (int r = 0; r < archived; ++r)
            if (const double v = total(r); v > 0)
                s.points.push_back({r, in.recordingName(r), v});
        if (in.hasCurrentData)
            if (const double v = total(archived); v > 0)
                s.points.push_back({archived, in.recordingName(archived), v});
    } else if (key == QLatin1String("savingsPct")) {
        // Always a single point, for the current recording only, whatever archives exist.
        s.points.push_back(
            {0, QStringLiteral("Aktuell"), savingsPotentialPercent(in.steps, kCurrentRecording)});
    } else {
        const CalcValues v = calculatorValues(key, in.calcState);
        // IST is drawn when nonzero. ZIEL is drawn only with a calculator state and only when it
        // adds something: it is nonzero and differs from IST.
        if (v.ist != 0)
            s.points.push_back({0, QStringLiteral("IST"), v.ist});
        if (in.calcState && v.ziel != 0 && v.ziel != v.ist)
            s.points.push_back({1, QStringLiteral("ZIEL"), v.ziel});
    }
    if (s.points.empty())
        return {};
    return {s};
}

} // namespace

QColor paletteColor(int n) {
    static const std::array<QColor, 10> palette{QColor(0x3b, 0x82, 0xf6), QColor(0x10, 0xb9, 0x81),
                                                QColor(0xf5, 0x9e, 0x0b), QColor(0xf4, 0x3f, 0x5e),
                                                QColor(0x8b, 0x5c, 0xf6), QColor(0x06, 0xb6, 0xd4),
                                                QColor(0xf9, 0x73, 0x16), QColor(0xec, 0x48, 0x99),
                                                QColor(0x14, 0xb8, 0xa6), QColor(0x63, 0x66, 0xf1)};
    // Wraps in both directions: n = 12 gives index 2, and n = -1 gives index 9, because C++ %
    // keeps the sign of n.
    return palette[static_cast<std::size_t>(((n % 10) + 10) % 10)];
}

int archivedCount(const std::vector<Step>& steps) {
    std::size_t n = 0;
    // The largest archive count of any step, since steps may hold different counts.
    for (const auto& s : steps)
        n = std::max(n, s.previousRecordings.size());
    return static_cast<int>(n);
}

double perStepValue(const QString& key, const MeasurementList& list, const Session* session) {
    const StepStats st = stepStats(list);
    const double mean = st.avgMs / 1000.0;
    // avgMin divides by 60000, so 90000 ms gives 1.5.
    if (key == QLatin1String("avgMin"))
        return st.avgMs / 60000.0;
    if (key == QLatin1String("minSec"))
        return st.minMs / 1000.0;
    if (key == QLatin1String("maxSec"))
        return st.maxMs / 1000.0;
    if (key == QLatin1String("spreadSec"))
        return (st.maxMs - st.minMs) / 1000.0;
    if (key == QLatin1String("count"))
        return st.count;
    if (key == QLatin1String("taktDeltaSec")) {
        const double takt = session && session->targetTaktTimeSec ? *session->targetTaktTimeSec : 0;
        // Without a positive target takt, the delta falls back to the plain mean: a mean of 42 s
        // gives 2 with takt 40, and 42 with no takt.
        return takt > 0 ? mean - takt : mean;
    }
    return mean; // avgSec, mudaCount and anything else
}

CalcValues calculatorValues(const QString& key, const calc::CalcState* state) {
    if (!state)
        return {};
    const auto ist = calc::computeCondition(state->ist);
    const auto ziel = calc::computeCondition(state->ziel);
    if (key == QLatin1String("oeePct"))
        return {ist.oee, ziel.oee};
    if (key == QLatin1String("kapazitaetPct"))
        return {ist.kapazitaetAuslastungPct, ziel.kapazitaetAuslastungPct};
    // Demand and scrap rate are input fields read directly from the state, whereas OEE and
    // capacity come from the computed conditions.
    if (key == QLatin1String("bedarfProTag"))
        return {state->ist.bedarfProTag, state->ziel.bedarfProTag};
    if (key == QLatin1String("ausschussPct"))
        return {state->ist.ausschussquotePct, state->ziel.ausschussquotePct};
    if (key == QLatin1String("einsparungEuro") || key == QLatin1String("investitionEuro")) {
        const auto inv = calc::computeInvestment(*state);
        const double v =
            key == QLatin1String("einsparungEuro") ? inv.gesamtEinsparungProJahr : inv.gesamtInvestition;
        // Savings and investment are one figure for the whole state, so IST and ZIEL both get it;
        // recordingLevelSeries then draws only IST, since ZIEL equals it.
        return {v, v};
    }
    const auto a = calc::conditionValue(ist, key);
    const auto b = calc::conditionValue(ziel, key);
    // Any other key is looked up on the computed conditions; a key conditionValue does not know
    // gives 0, which recordingLevelSeries does not draw.
    return {a.value_or(0), b.value_or(0)};
}

std::vector<Series> buildSeries(const ChartConfig& config, const SeriesInput& in) {
    const QString& metric = config.yAxis;
    // Recording-level and calculator metrics ignore the x axis entirely.
    if (isRecordingMetric(metric) || isCalculatorMetric(metric))
        return recordingLevelSeries(config, in);

    const int archived = archivedCount(in.steps);
    const QString& axis = config.xAxis;
    std::vector<Series> out;
    if (axis == QLatin1String("stepNr") || axis == QLatin1String("stepName")) {
        const bool byName = axis == QLatin1String("stepName");
        auto seriesFor = [&](int r) {
            Series s{in.recordingName(r), paletteColor(r), {}};
            for (std::size_t i = 0; i < in.steps.size(); ++i)
                s.points.push_back({static_cast<int>(i), stepLabel(in.steps[i], byName),
                                    perStepValue(metric, listOf(in.steps[i], r, archived), in.session)});
            return s;
        };
        // One series per recording the config draws, colored by recording position, with one point
        // per step. The current recording comes last, and only if it holds data.
        for (int r = 0; r < archived; ++r)
            if (config.drawsRecording(r))
                out.push_back(seriesFor(r));
        if (in.hasCurrentData && config.drawsRecording(archived))
            out.push_back(seriesFor(archived));
    } else if (axis == QLatin1String("recordingIndex")) {
        Series s{metric, paletteColor(0), {}};
        auto sum = [&](int r) {
            double total = 0;
            for (const auto& step : in.steps)
                total += perStepValue(metric, listOf(step, r, archived), in.session);
            return total;
        };
        for (int r = 0; r < archived; ++r)
            s.points.push_back({r, in.recordingName(r), sum(r)});
        if (in.hasCurrentData)
            s.points.push_back({archived, in.recordingName(archived), sum(archived)});
        out.push_back(s);
    } else if (axis == QLatin1String("cycleIndex")) {
        const int slots = slotCount(in.steps);
        for (int c = 0; c < slots; ++c) {
            double total = 0;
            for (const auto& step : in.steps)
                if (c < static_cast<int>(step.measurements.size()))
                    total += countedMs(step.measurements[static_cast<std::size_t>(c)]).value_or(0.0) / 1000.0;
            // Empty cycles get no series. Each cycle is its own one-point series colored by c, so
            // Z3 with 12.5 s of counted time sits at x 2.
            if (total > 0) {
                const QString label = QStringLiteral("Z%1").arg(c + 1);
                out.push_back({label, paletteColor(c), {{c, label, total}}});
            }
        }
    }
    return out;
}

QStringList xLabels(const ChartConfig& config, const SeriesInput& in) {
    QStringList labels;
    const QString& axis = config.xAxis;
    if (axis == QLatin1String("stepName")) {
        for (const auto& step : in.steps)
            labels << cut(step.name, 12);
    } else if (axis == QLatin1String("recordingIndex")) {
        const int archived = archivedCount(in.steps);
        for (int r = 0; r < archived; ++r)
            labels << in.recordingName(r);
        if (in.hasCurrentData)
            labels << in.recordingName(archived);
    } else if (axis == QLatin1String("cycleIndex")) {
        const int slots = slotCount(in.steps);
        for (int c = 0; c < slots; ++c)
            labels << QStringLiteral("Z%1").arg(c + 1);
    } else {
        for (const auto& step : in.steps)
            labels << QString::number(step.nr);
    }
    return labels;
}

bool hasAnyPoint(const std::vector<Series>& series) {
    return std::any_of(series.begin(), series.end(), [](const Series& s) { return !s.points.empty(); });
}

} // namespace taktora::analysis

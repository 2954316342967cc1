#include "recording/stats_report.h"

#include "recording/number_format.h"
#include "recording/statistics.h"
#include "recording/summary_figures.h"
#include "recording/work_measurement.h"

#include <algorithm>

namespace taktora {

namespace {

Json statsJson(const StepStats& s) {
    return Json{{"avgMs", jsonNumber(s.avgMs)},
                {"minMs", jsonNumber(s.minMs)},
                {"maxMs", jsonNumber(s.maxMs)},
                {"count", s.count}};
}

Json figuresJson(const CycleFigures& f) {
    return Json{{"fastestPossibleMs", jsonNumber(f.fastestPossibleMs)},
                {"averageCycleMs", jsonNumber(f.averageCycleMs)},
                {"savingsMs", jsonNumber(f.savingsMs)},
                {"savingsPercent", jsonNumber(numbers::roundHalfUp(f.savingsPercent, 1))}};
}

Json euros(double value) {
    return jsonNumber(numbers::roundHalfUp(value, 2));
}

Json optionalNumber(const std::optional<double>& value) {
    return value ? jsonNumber(*value) : Json(nullptr);
}

Json standardJson(const StepStandard& s) {
    return Json{
        {"ratingPct", jsonNumber(s.ratingPct)},
        {"normalMs", jsonNumber(s.normalMs)},
        {"standardMs", jsonNumber(s.standardMs)},
        {"requiredObservations", s.requiredObservations ? Json(*s.requiredObservations) : Json(nullptr)},
        {"excludedCount", s.excludedCount}};
}

} // namespace

Json statsReport(const Session& session, const std::vector<Step>& steps) {
    int cycles = 0;
    for (const Step& s : steps)
        cycles = std::max(cycles, static_cast<int>(s.measurements.size()));
    const CostSettings settings = CostSettings::fromSession(session);
    const SummaryFigures f = summaryFigures(steps, steps, cycles, settings);
    const WorkStandard standard = workStandard(session, steps);

    Json current = Json::object();
    Json all = Json::object();
    Json currentSteps = Json::array();
    Json allSteps = Json::array();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        Json row{{"id", s.id}, {"nr", s.nr}, {"name", toStd(s.name)}};
        Json allRow = row;
        row.update(statsJson(f.stepStats[i]));
        row.update(standardJson(standard.steps[i]));
        allRow.update(statsJson(stepStatsAllRecordings(s)));
        currentSteps.push_back(std::move(row));
        allSteps.push_back(std::move(allRow));
    }
    Json totals = Json::array();
    for (double t : f.cycleTotalsMs)
        totals.push_back(jsonNumber(t));

    current["steps"] = std::move(currentSteps);
    current["cycleTotalsMs"] = std::move(totals);
    current.update(figuresJson(f.displayed));
    current["normalCycleMs"] = jsonNumber(standard.normalCycleMs);
    current["standardCycleMs"] = jsonNumber(standard.standardCycleMs);
    current["unitsPerHourAtStandard"] = jsonNumber(numbers::roundHalfUp(standard.unitsPerHourAtStandard, 1));
    all["steps"] = std::move(allSteps);
    all.update(figuresJson(f.allRecordings));

    Json savings = nullptr;
    if (f.savingsMs) {
        savings = Json{{"savingsMs", jsonNumber(*f.savingsMs)},
                       {"savingsPercent", jsonNumber(numbers::roundHalfUp(f.savingsPercent, 1))},
                       {"perCycle", euros(f.savingsPerCycle)},
                       {"perYear", euros(f.savingsPerYear)}};
    }
    Json cost{{"costPerCycle", euros(f.costPerCycle)},
              {"cyclesPerDay", jsonNumber(f.cyclesPerDay)},
              {"cyclesPerDayAutomatic", f.automaticCycles},
              {"annualProcessCost", euros(f.annualProcessCost)},
              {"savings", std::move(savings)}};

    return Json{
        {"sessionId", session.id},
        {"prozess", toStd(session.prozess)},
        {"aufnahmedatum", toStd(session.aufnahmedatum)},
        {"cycles", cycles},
        {"settings", Json{{"annualSalary", jsonNumber(settings.salary())},
                          {"weeklyHours", jsonNumber(settings.hours())},
                          {"multiplier", jsonNumber(settings.factor())},
                          {"cyclesPerDay",
                           optionalNumber(settings.automaticCycles() ? std::nullopt : settings.cyclesPerDay)},
                          {"allowancePct", jsonNumber(allowanceOf(session))},
                          {"accuracyPct", jsonNumber(accuracyOf(session))}}},
        {"currentRecording", std::move(current)},
        {"allRecordings", std::move(all)},
        {"cost", std::move(cost)}};
}

} // namespace taktora

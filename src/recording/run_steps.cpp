#include "recording/run_steps.h"

#include "store/text_clean.h"

namespace taktora {

namespace {
constexpr int kStepNameLimit = 100;
}

std::vector<Step> stepsFromRun(const std::vector<CycleResult>& completedCycles, const QStringList& names,
                               Id sessionId, const std::function<QString(int nr)>& defaultName) {
    std::vector<Step> steps;
    steps.reserve(static_cast<std::size_t>(names.size()));
    for (qsizetype s = 0; s < names.size(); ++s) {
        Step step;
        step.sessionId = sessionId;
        step.nr = static_cast<int>(s) + 1;
        const QString cleaned = cleanText(names[s], kStepNameLimit);
        step.name = cleaned.isEmpty() && defaultName ? defaultName(step.nr) : cleaned;
        double start = 0;
        for (const CycleResult& cycle : completedCycles) {
            const auto pos = static_cast<std::size_t>(s);
            const double delta = pos < cycle.durationsMs.size() ? cycle.durationsMs[pos] : 0.0;
            step.measurements.push_back(Measurement{start, start + delta, delta});
            start += delta;
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

} // namespace taktora

#pragma once
#include "recording/cost_model.h"
#include "recording/recorder.h"
#include "store/records.h"

#include <QStringList>
#include <QWidget>
#include <vector>

class QToolButton;

namespace taktora {
class CycleResultsSection;
class ShellServices;
class SummaryTable;
} // namespace taktora

namespace taktora::calc {

class CalcScreen;

// "Cycle Results" and "Analysis" under the calculator's step times: the
// recorded cycles (or a preview from the step times before the first one is
// complete) and the summary table over the analysed steps. Each is redrawn
// only when what it shows changed.
class StepResults : public QWidget {
    Q_OBJECT
public:
    StepResults(ShellServices& services, CalcScreen& screen, QWidget* parent = nullptr);
    void retranslate();

    // `generation` changes whenever the report does.
    void showCycles(const CyclesReport& report, int generation, const QStringList& names, int plannedCycles);
    // `generation` changes whenever the analysed steps do; `analysed` must
    // outlive this widget (the block's own saving holds it).
    void showAnalysis(const std::vector<Step>& analysed, int generation, int plannedCycles);

    CycleResultsSection* cycles() const { return m_results; }
    SummaryTable* analysis() const { return m_analysis; }

private:
    // The table's settings follow the current side; an edit holds until its source changes.
    void followSources();

    ShellServices& m_services;
    CalcScreen& m_screen;
    CycleResultsSection* m_results;
    QToolButton* m_analysisHead;
    SummaryTable* m_analysis;

    struct CyclesShown {
        std::vector<double> previewSteps;
        QStringList names;
        int cycles = -1;
        int generation = -1;
        bool operator==(const CyclesShown&) const = default;
    };
    CyclesShown m_cyclesShown;
    struct AnalysisShown {
        CostSettings settings;
        int cycles = -1;
        int generation = -1;
        bool operator==(const AnalysisShown&) const = default;
    };
    AnalysisShown m_analysisShown;
    CostSettings m_settings;
    const std::vector<Step>* m_lastAnalysed = nullptr;
    int m_lastGeneration = -1;
    int m_lastPlanned = 0;
    // The figures the settings follow, as last seen.
    double m_demand = -1;
    double m_staff = -1;
    double m_weekly = -1;
};

} // namespace taktora::calc

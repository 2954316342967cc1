#pragma once
#include "analysis/ui/section_content.h"

#include <vector>

class QLabel;
class QVBoxLayout;

namespace taktora {
class Database;
class ShellServices;
} // namespace taktora

namespace taktora::analysis {

class BarRowsView;
class WasteController;
class WasteStepCard;

// The waste panel: per step a toggle for each waste type with a note per
// marked type, then the summary of the recording's tags. Self-contained: a
// host gives it the recording's id and steps (the analysis page, the
// recording view). Failed writes show an error toast.
class WastePanel : public SectionContent {
    Q_OBJECT
public:
    WastePanel(ShellServices& services, Database& db, QWidget* parent = nullptr);
    ~WastePanel() override;

    // Steps in step order; tags belong to the steps, whichever recording is shown.
    // The step cards are built once the panel is on screen.
    void setRecording(Id sessionId, const std::vector<Step>& steps);
    void setInput(const SectionInput& input) override;

    WasteController& controller() const { return *m_controller; }
    const std::vector<WasteStepCard*>& stepCards() const { return m_cards; }
    QWidget* summaryBlock() const { return m_summary; }
    BarRowsView* summaryBars() const { return m_bars; }
    QLabel* affectedLabel() const { return m_affected; }

private:
    struct StepLine {
        Id id = 0;
        QString name;
    };
    void syncCards();
    void refreshTags();
    void refreshSummary();
    void retranslate();

    ShellServices& m_services;
    WasteController* m_controller;
    QLabel* m_heading;
    QLabel* m_noSteps;
    QVBoxLayout* m_cardLayout;
    std::vector<WasteStepCard*> m_cards;
    std::vector<StepLine> m_steps;
    QWidget* m_summary;
    QLabel* m_summaryHeading;
    BarRowsView* m_bars;
    QLabel* m_affectedTitle;
    QLabel* m_affected;
    QWidget* m_legend;
};

} // namespace taktora::analysis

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

class DetailChartSwitch;
class ValueBar;
class ValueController;
class ValueStepCard;

// The value panel: per step its value category, then how the recorded time
// splits between the categories (a bar and rows, or a donut chart).
// Self-contained: a host gives it the recording's steps. Failed writes show
// an error toast.
class ValuePanel : public SectionContent {
    Q_OBJECT
public:
    ValuePanel(ShellServices& services, Database& db, QWidget* parent = nullptr);
    ~ValuePanel() override;

    void setSteps(const SharedSteps& steps, const std::optional<Session>& session = std::nullopt);
    void setInput(const SectionInput& input) override;

    ValueController& controller() const { return *m_controller; }
    const std::vector<ValueStepCard*>& stepCards() const { return m_cards; }
    DetailChartSwitch* viewSwitch() const { return m_switch; }
    ValueBar* bar() const { return m_bar; }
    QLabel* ratioLabel() const { return m_ratio; }
    QLabel* hint() const { return m_hint; }

private:
    void syncCards();
    void refreshSummary();
    void retranslate();

    ShellServices& m_services;
    ValueController* m_controller;
    SharedSteps m_steps;
    QLabel* m_noSteps;
    QVBoxLayout* m_cardLayout;
    std::vector<ValueStepCard*> m_cards;
    DetailChartSwitch* m_switch;
    QLabel* m_summaryHeading;
    ValueBar* m_bar;
    std::vector<QLabel*> m_rowLabels; // per category
    std::vector<QLabel*> m_rowValues;
    std::vector<QWidget*> m_rows;
    QWidget* m_ratioRow;
    QLabel* m_ratioTitle;
    QLabel* m_ratio;
    QLabel* m_hint;
};

} // namespace taktora::analysis

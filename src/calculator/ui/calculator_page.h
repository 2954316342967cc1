#pragma once
#include "calculator/calc_screen.h"

#include <memory>
#include <QWidget>

class QLabel;
class QMenu;
class QPushButton;
class QTabBar;
class QToolButton;

namespace taktora {
class Database;
class ShellServices;
} // namespace taktora

namespace taktora::calc {

class InvestTab;
class OverviewTab;
class RecordingPicker;
class ScenarioPanel;
class SideTab;
class StepTimesBlock;

// The calculator screen: header with link chip, scenarios and reset; the
// tab bar; the demo banner; the overview, both input tabs and the
// investment tab. The screen controller holds everything; this only draws.
class CalculatorPage : public QWidget {
    Q_OBJECT
public:
    CalculatorPage(ShellServices& services, Database& db, QWidget* parent = nullptr);
    ~CalculatorPage() override;

    // The route parameter "sessionId": links that recording (0 or text that
    // is no id does nothing).
    static Id parseSessionId(const QString& text);

    CalcScreen& screen() { return *m_screen; }
    OverviewTab* overview() const { return m_overview; }
    SideTab* sideTab(Side side) const { return side == Side::Ist ? m_ist : m_ziel; }
    InvestTab* investTab() const { return m_invest; }
    // The current tab's step times with the calculator's stopwatch.
    StepTimesBlock* stepTimes() const { return m_stepTimes; }

    void retranslate();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildBanner();
    void sync();
    void showTab(CalcTab tab);
    void toggleScenarios();
    void togglePicker();
    void askReset();
    void syncHeader();

    ShellServices& m_services;
    std::unique_ptr<CalcScreen> m_screen;
    QLabel* m_title;
    QToolButton* m_chip;
    QMenu* m_chipMenu;
    QPushButton* m_linkButton;
    QPushButton* m_scenarios;
    QPushButton* m_reset;
    ScenarioPanel* m_scenarioPanel;
    RecordingPicker* m_picker;
    QTabBar* m_tabs;
    QWidget* m_banner;
    QLabel* m_bannerText;
    OverviewTab* m_overview;
    SideTab* m_ist;
    SideTab* m_ziel;
    InvestTab* m_invest;
    StepTimesBlock* m_stepTimes;
};

} // namespace taktora::calc

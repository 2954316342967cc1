#pragma once
#include "calculator/calc_fields.h"
#include "calculator/calc_formulas.h"
#include "calculator/calc_links.h"
#include "calculator/calc_panels.h"
#include "calculator/calc_state_holder.h"

#include <memory>
#include <QObject>
#include <QString>
#include <vector>

namespace taktora {
class Database;
class Preferences;
} // namespace taktora

namespace taktora::calc {

enum class CalcTab { Overview, Ist, Ziel, Invest };

// Everything the calculator screen shows, computed afresh from the state.
struct CalcFigures {
    ConditionResults ist;
    ConditionResults ziel;
    InvestmentResults investment; // without the time saving
    LinkedSaving linked;
    double stopwatchSaving = 0;
    double timeSaving = 0;      // the larger of the stopwatch and the linked saving
    InvestmentResults adjusted; // with the time saving
    double totalSaving() const { return adjusted.gesamtEinsparungProJahr; }
};

// The calculator screen without widgets: it holds the state, reads what the
// user types, runs the scenario and link operations and derives every figure.
class CalcScreen : public QObject {
    Q_OBJECT
public:
    CalcScreen(Database& db, Preferences& prefs, QObject* parent = nullptr);
    ~CalcScreen() override;

    const CalcState& state() const { return m_holder->state(); }
    bool isDemo() const { return m_holder->isDemo(); }
    const CalcFigures& figures() const { return m_figures; }
    CalcStateHolder& holder() { return *m_holder; }
    CalcLinks& links() { return *m_links; }

    CalcTab tab() const { return m_tab; }
    void setTab(CalcTab tab);

    // Typed text of a number field; see readFieldText.
    void typeField(Side side, SideField field, const QString& text);
    void typeCost(CostField field, const QString& text);
    void typeSetupMinutes(Side side, const QString& text);
    void typeScrapPieces(Side side, const QString& text);
    void typeDeadline(const QString& isoDate);
    void typeDescription(const QString& text);

    // Investment items.
    void addInvestment();
    void removeInvestment(int index);
    void typeInvestmentName(int index, const QString& text);
    void typeInvestmentAmount(int index, const QString& text);

    // The step list of both sides and the current side's step times.
    void addStep();
    void removeStep(int index);
    void setStepCount(int count);
    void typeStepTime(int index, const QString& text);
    void setStepSeconds(int index, double seconds);
    void setStepUnit(int index, const QString& unit);

    // Target KPI list.
    void setTargetKpiKey(int index, const QString& key);
    void typeTargetKpiValue(int index, const QString& text);
    void toggleTargetKpiLock(int index);
    void removeTargetKpi(int index);
    void addTargetKpi(const QString& key);

    // The saving the stopwatch block reports (EUR per year).
    void setStopwatchSaving(double saving);

    void reset();

    // Scenarios. A failure is reported through `failed` and changes nothing.
    const std::vector<ScenarioRow>& scenarios() const { return m_scenarios; }
    bool refreshScenarios();
    bool saveScenario(const QString& typedName);
    bool loadScenario(Id id);
    bool deleteScenario(Id id);
    bool busy() const { return m_holder->busy(); }

    // Linking: from the picker, the route parameter or the chip's menu.
    void link(Id sessionId);
    void unlink();
    LinkChip linkChip() const;
    std::vector<PickerRow> pickerRows() const;

Q_SIGNALS:
    // State or linked recordings changed: every figure is new.
    void changed();
    void tabChanged(taktora::calc::CalcTab tab);
    void scenariosChanged();
    void busyChanged(bool busy);
    // A scenario operation failed; the message is ready to show.
    void failed(const QString& message);

private:
    void recompute();
    void edit(const CalcStateHolder::Updater& update);
    bool attempt(const std::function<void()>& operation);

    Database& m_db;
    std::unique_ptr<CalcStateHolder> m_holder;
    std::unique_ptr<CalcLinks> m_links;
    CalcFigures m_figures;
    CalcTab m_tab = CalcTab::Overview;
    std::vector<ScenarioRow> m_scenarios;
};

} // namespace taktora::calc

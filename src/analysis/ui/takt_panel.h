#pragma once
#include "analysis/ui/section_content.h"

#include <optional>

class QLabel;
class QLineEdit;

namespace taktora {
class Database;
class ShellServices;
} // namespace taktora

namespace taktora::analysis {

class BarRowsView;
class DetailChartSwitch;
class TaktController;

// The takt panel: the target takt input, every timed step against it and
// the total cycle time against the takt. Failed writes show an error toast.
class TaktPanel : public SectionContent {
    Q_OBJECT
public:
    TaktPanel(ShellServices& services, Database& db, QWidget* parent = nullptr);

    void setRecording(Id sessionId, const SharedSteps& steps, const std::optional<Session>& session);
    void setInput(const SectionInput& input) override;
    // Commits the field's text as leaving it or pressing Enter does.
    void commitInput();

    TaktController& controller() const { return *m_controller; }
    QLineEdit* input() const { return m_input; }
    BarRowsView* rowsView() const { return m_rows; }
    DetailChartSwitch* viewSwitch() const { return m_switch; }
    QLabel* differenceLabel() const { return m_difference; }
    QLabel* overTaktLabel() const { return m_overCount; }
    QLabel* totalLabel() const { return m_total; }
    QWidget* body() const { return m_body; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void retranslate();
    void showStored();

    ShellServices& m_services;
    TaktController* m_controller;
    SharedSteps m_steps;
    std::optional<Session> m_session;
    std::optional<double> m_shownStored;
    QLabel* m_inputLabel;
    QLineEdit* m_input;
    QLabel* m_unit;
    QLabel* m_noData;
    QWidget* m_body;
    BarRowsView* m_rows;
    QWidget* m_legend;
    DetailChartSwitch* m_switch;
    QLabel* m_totalTitle;
    QLabel* m_total;
    QWidget* m_taktRows;
    QLabel* m_taktTitle;
    QLabel* m_takt;
    QLabel* m_differenceTitle;
    QLabel* m_difference;
    QLabel* m_overTitle;
    QLabel* m_overCount;
};

} // namespace taktora::analysis

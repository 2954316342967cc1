#pragma once
#include "recording/cost_model.h"
#include "recording/summary_figures.h"
#include "recording/work_measurement.h"
#include "store/records.h"

#include <optional>
#include <QWidget>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace taktora {

class ShellServices;
class SummaryTableModel;
class SummaryBoxes;
class SummarySettingsLine;
class SummaryCalcGuide;
class WorkStandardBlock;

// The analysis block under a recording: step times per cycle (three cycles at
// a time), totals, the three boxes, the four cost settings and the guide.
// Settings typed by the user are announced through the signals; the host
// stores them and hands them back with the next setData. A host that keeps a
// session's work-measurement settings turns on the standard times: a switch
// for the standard-time block, the allowance and accuracy settings and the
// line naming the step that needs the most further cycles.
class SummaryTable : public QWidget {
    Q_OBJECT
public:
    explicit SummaryTable(ShellServices& services, QWidget* parent = nullptr);
    ~SummaryTable() override;

    // `displayed`: the recording on display; `stored`: the same steps as stored
    // (for the figures over all recordings); `cycleCount`: cycle columns.
    void setData(const std::vector<Step>& displayed, const std::vector<Step>& stored, int cycleCount,
                 const CostSettings& settings);

    void setWorkMeasurementAvailable(bool available);
    // Absent: the defaults. Call before setData, or the figures follow at once.
    void setWorkSettings(std::optional<double> allowancePct, std::optional<double> accuracyPct);
    const WorkStandard& workStandard() const { return m_standard; }

    // First visible cycle column (0-based).
    int firstVisibleCycle() const { return m_first; }
    const SummaryFigures& figures() const { return m_figures; }

    QTableView* table() const { return m_table; }
    QPushButton* previousButton() const { return m_prev; }
    QPushButton* nextButton() const { return m_next; }
    QWidget* pagingLine() const { return m_paging; }
    QLabel* pagingLabel() const { return m_pageLabel; }
    SummaryBoxes* boxes() const { return m_boxes; }
    SummarySettingsLine* settingsLine() const { return m_settings; }
    QToolButton* guideToggle() const { return m_guideToggle; }
    SummaryCalcGuide* guide() const { return m_guide; }

Q_SIGNALS:
    void annualSalaryChanged(std::optional<double> value);
    // nullopt: automatic.
    void cyclesPerDayChanged(std::optional<double> value);
    void multiplierChanged(std::optional<double> value);
    void weeklyHoursChanged(std::optional<double> value);
    // Work measurement; nullopt: back to the default.
    void ratingChanged(taktora::Id stepId, std::optional<double> percent);
    void allowanceChanged(std::optional<double> percent);
    void accuracyChanged(std::optional<double> percent);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setFirstVisible(int first);
    void retranslate();
    void updatePaging();
    void fitTableHeight();
    void fitColumns();
    void applyTheme();
    void refreshWorkStandard();
    void showObservations();

    ShellServices& m_services;
    std::vector<Step> m_displayed;
    CostSettings m_settingsValues;
    SummaryFigures m_figures;
    int m_cycleCount = 0;
    int m_first = 0;
    int m_lastTimed = -2; // paging follows changes of the last timed cycle or N
    bool m_workAvailable = false;
    Session m_workSettings; // only its allowance and accuracy count
    WorkStandard m_standard;

    QWidget* m_paging = nullptr;
    QPushButton* m_prev = nullptr;
    QPushButton* m_next = nullptr;
    QLabel* m_pageLabel = nullptr;
    QTableView* m_table = nullptr;
    SummaryTableModel* m_model = nullptr;
    QCheckBox* m_workSwitch = nullptr;
    WorkStandardBlock* m_workBlock = nullptr;
    SummaryBoxes* m_boxes = nullptr;
    QLabel* m_observations = nullptr;
    QLabel* m_legend = nullptr;
    SummarySettingsLine* m_settings = nullptr;
    QToolButton* m_guideToggle = nullptr;
    SummaryCalcGuide* m_guide = nullptr;
};

} // namespace taktora

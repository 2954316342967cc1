#pragma once
#include "calculator/calc_fields.h"

#include <map>
#include <QWidget>

class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QVBoxLayout;

namespace taktora {
class ShellServices;
}

namespace taktora::calc {

class CalcScreen;
class ComparisonBarsView;
class NumberField;
class ResultPreviewView;
class SavingsBoxView;
class TargetKpiList;

// The inputs of one side: personnel, demand and work time, losses, the
// lowest repeatable cycle time; on the current tab the assembly times and
// the result preview, on the target tab the target definition and KPI list.
class SideTab : public QWidget {
    Q_OBJECT
public:
    SideTab(ShellServices& services, CalcScreen& screen, Side side, QWidget* parent = nullptr);

    void retranslate();
    void sync();
    // The current tab's "Assembly Times" section hosts the stopwatch block.
    void setAssemblyBlock(QWidget* block);

private:
    NumberField* addField(QWidget* parent, class QLayout* layout, const QString& name);
    QWidget* buildTargetDefinition();
    void syncCostFields();

    ShellServices& m_services;
    CalcScreen& m_screen;
    Side m_side;
    QLabel* m_inputsFor;
    QLabel* m_sectionTitles[5] = {};
    std::map<SideField, NumberField*> m_fields;
    std::map<CostField, NumberField*> m_costs;
    NumberField* m_disruptionTime;
    NumberField* m_setupTime;
    NumberField* m_scrapPieces;
    QLabel* m_scrapHint;
    QLabel* m_nwzzHint;
    QVBoxLayout* m_assembly = nullptr;
    QLabel* m_defTitle = nullptr;
    QLabel* m_deadlineLabel = nullptr;
    QDateEdit* m_deadline = nullptr;
    QLabel* m_deadlineHint = nullptr;
    QLabel* m_descLabel = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QLabel* m_descHint = nullptr;
    QLabel* m_descCount = nullptr;
    TargetKpiList* m_kpis = nullptr;
    ResultPreviewView* m_preview;
    SavingsBoxView* m_savings;
    ComparisonBarsView* m_comparison;
};

} // namespace taktora::calc

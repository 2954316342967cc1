/*
 * Shows a framed guide of three groups, each a heading and three bullet lines, whose texts come
 * from translation keys kept in m_groups. The constructor creates one label per key and stores it
 * in the group beside its key. retranslate then looks every key up again and refreshes the labels;
 * it is also how the first texts appear.
 */
#include "recording/ui/summary_calc_guide.h"

#include "recording/ui/session_style.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace taktora {

SummaryCalcGuide::SummaryCalcGuide(Translate translate, QWidget* parent)
    : QWidget(parent), m_tr(std::move(translate)) {
    // Label pointers start empty and are filled in the loop below; lines and lineLabels stay
    // index-aligned.
    m_groups = {
        {"summaryTable.calcHelpEmployee",
         {"summaryTable.calcHelpEmployeeWeekly", "summaryTable.calcHelpEmployeeMult",
          "summaryTable.calcHelpEmployeeSalary"},
         nullptr,
         {}},
        {"summaryTable.calcHelpMachine",
         {"summaryTable.calcHelpMachineWeekly", "summaryTable.calcHelpMachineMult",
          "summaryTable.calcHelpMachineSalary"},
         nullptr,
         {}},
        {"summaryTable.calcHelpFormula",
         {"summaryTable.calcHelpFormulaRate", "summaryTable.calcHelpFormulaCost",
          "summaryTable.calcHelpFormulaAnnual"},
         nullptr,
         {}},
    };
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("summaryBox"));
    outer->addWidget(frame);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(4);
    for (Group& g : m_groups) {
        g.headingLabel = new QLabel(frame);
        g.headingLabel->setTextFormat(Qt::PlainText);
        setTextRole(g.headingLabel, "heading");
        // An 8 px gap goes before every group except the first.
        if (&g != &m_groups.front())
            layout->addSpacing(8);
        layout->addWidget(g.headingLabel);
        for (std::size_t i = 0; i < g.lines.size(); ++i) {
            auto* line = new QLabel(frame);
            line->setTextFormat(Qt::PlainText);
            line->setWordWrap(true);
            setTextRole(line, "muted");
            g.lineLabels.push_back(line);
            layout->addWidget(line);
        }
    }
    retranslate();
}

void SummaryCalcGuide::retranslate() {
    for (Group& g : m_groups) {
        g.headingLabel->setText(m_tr(g.heading));
        for (std::size_t i = 0; i < g.lines.size(); ++i)
            g.lineLabels[i]->setText(QStringLiteral("• ") + m_tr(g.lines[i]));
    }
}

} // namespace taktora

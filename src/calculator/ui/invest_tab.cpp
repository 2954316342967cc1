/*
 * Builds and refreshes the investment tab from a CalcScreen. It shows three cost fields with the
 * savings they yield, an editable list of investment items, and a result card. Every edit is
 * handed straight to the screen object through typeCost, typeInvestmentName, typeInvestmentAmount,
 * addInvestment or removeInvestment. The widgets show data only through sync(), which reads the
 * screen's state and figures and leaves any field the user has focus in untouched. retranslate()
 * sets the fixed texts and drops the item rows, so the sync() that follows recreates them with
 * texts in the current language.
 */
#include "calculator/ui/invest_tab.h"

#include "app/icons.h"
#include "app/services.h"
#include "app/theme.h"
#include "calculator/calc_format.h"
#include "calculator/calc_invest_figures.h"
#include "calculator/calc_screen.h"
#include "calculator/ui/calc_bar.h"
#include "calculator/ui/number_field.h"
#include "recording/number_format.h"
#include "recording/ui/session_style.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace taktora::calc {

namespace {
const QString kNs = QStringLiteral("calculator");
// Parallel to kCostLabels and to m_fields: index i of each names the same cost input, so all three
// must keep the same order.
const CostField kCostFields[3] = {CostField::AnnualSalary, CostField::AdditionalSavings,
                                  CostField::ExpectedAmortization};
// Catalog keys for the field labels. retranslate() pairs each one with the unit key from
// fieldRule() of the matching CostField.
const char* const kCostLabels[3] = {"calc.fields.personnelCostPerYear", "calc.fields.additionalSavings",
                                    "calc.fields.expectedAmortization"};
// Maps a tone to the style role of a result value: Good gives "success", Bad gives "errorStrong",
// and any other tone gives "value".
const char* roleOf(Tone tone) {
    return tone == Tone::Good ? "success" : tone == Tone::Bad ? "errorStrong" : "value";
}
} // namespace

// Three cards are stacked: costs, items and result. All their texts are left empty until
// retranslate() at the end fills them and runs the first sync().
InvestTab::InvestTab(ShellServices& services, CalcScreen& screen, QWidget* parent)
    : QWidget(parent), m_services(services), m_screen(screen) {
    setObjectName(QStringLiteral("calcInvestTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);

    QFrame* costs = nullptr;
    QVBoxLayout* cl = calcCard(this, &costs, &m_costsTitle);
    auto* fieldRow = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        m_fields[i] = new NumberField(costs);
        m_fields[i]->input()->setObjectName(QStringLiteral("investCost%1").arg(i));
        fieldRow->addWidget(m_fields[i]);
        const CostField f = kCostFields[i];
        // f is captured by value, so each field always reaches typeCost with its own CostField.
        // For example, a keystroke in field 1 arrives with AdditionalSavings.
        connect(m_fields[i], &NumberField::typed, this,
                [this, f](const QString& t) { m_screen.typeCost(f, t); });
    }
    cl->addLayout(fieldRow);
    // The four savings lines are created empty. sync() fills them and hides the time and total
    // lines when their amount is not above zero.
    m_reduction = textLabel(costs, "strong");
    m_reduction->setObjectName(QStringLiteral("maReduction"));
    m_personnelSaving = textLabel(costs, "strong");
    m_timeSaving = textLabel(costs, "strong");
    m_totalSaving = textLabel(costs, "successStrong");
    for (QLabel* l : {m_reduction, m_personnelSaving, m_timeSaving, m_totalSaving})
        cl->addWidget(l);
    layout->addWidget(costs);

    QFrame* items = nullptr;
    QVBoxLayout* il = calcCard(this, &items, &m_itemsTitle);
    // Grid row 0 holds the column heads, so item i sits in grid row i + 1. Column 0 stretches to
    // take the spare width.
    m_items = new QGridLayout;
    m_items->setColumnStretch(0, 1);
    m_nameHead = textLabel(items, "fieldLabel");
    m_amountHead = textLabel(items, "fieldLabel");
    m_items->addWidget(m_nameHead, 0, 0);
    m_items->addWidget(m_amountHead, 0, 1);
    il->addLayout(m_items);
    m_add = new QPushButton(items);
    m_add->setObjectName(QStringLiteral("addInvestment"));
    connect(m_add, &QPushButton::clicked, this, [this] { m_screen.addInvestment(); });
    il->addWidget(m_add, 0, Qt::AlignLeft);
    layout->addWidget(items);

    QFrame* result = nullptr;
    QVBoxLayout* rl = calcCard(this, &result, &m_resultTitle);
    auto* grid = new QGridLayout;
    // Names go in row 0 and values in row 1. The four columns follow the order total investment,
    // amortisation, net savings, ROI, which retranslate() and sync() also index by.
    for (int i = 0; i < 4; ++i) {
        m_resultNames[i] = textLabel(result, "muted");
        m_resultValues[i] = textLabel(result, "value", false);
        m_resultValues[i]->setObjectName(QStringLiteral("investResult%1").arg(i));
        grid->addWidget(m_resultNames[i], 0, i);
        grid->addWidget(m_resultValues[i], 1, i);
    }
    // Placed in column 1, so the target hint sits under the amortisation value.
    m_targetLabel = textLabel(result, "hint");
    grid->addWidget(m_targetLabel, 2, 1);
    rl->addLayout(grid);
    m_noSavings = textLabel(result, "hint");
    m_noSavings->setObjectName(QStringLiteral("noSavingsHint"));
    rl->addWidget(m_noSavings);
    layout->addWidget(result);
    retranslate();
}

void InvestTab::retranslate() {
    const Texts tr(m_services, kNs);
    m_costsTitle->setText(tr("calc.sections.personnelCostsSavings"));
    for (int i = 0; i < 3; ++i) {
        // The label shows the cost text together with the unit that the field's rule names.
        const FieldRule rule = fieldRule(kCostFields[i]);
        m_fields[i]->setLabel(tr(kCostLabels[i]), tr(rule.unitKey));
    }
    m_itemsTitle->setText(tr("calc.sections.investPositions"));
    m_nameHead->setText(tr("calc.fields.designation"));
    m_amountHead->setText(tr("calc.fields.amount"));
    m_add->setText(tr("calc.addPosition"));
    m_add->setAccessibleName(tr("calc.addPosition"));
    m_resultTitle->setText(tr("calc.sections.result"));
    m_resultNames[0]->setText(tr("calc.results.totalInvestment"));
    m_resultNames[1]->setText(tr("calc.results.amortization"));
    m_resultNames[2]->setText(tr("calc.results.netSavingsYear"));
    m_resultNames[3]->setText(tr("calc.results.roi"));
    m_noSavings->setText(tr("calc.hints.noSavingsYet"));
    // Dropping all rows makes the following sync() see a count mismatch whenever there are
    // investments. It then rebuilds the rows, so the item placeholders and accessible names pick
    // up the new language.
    rebuildItems(0);
    sync();
}

// Deletes every existing row widget and creates count fresh rows. Each lambda captures its row
// index i, so a row addresses the right investment only while the row count matches the state.
// sync() rebuilds on any count change; for example, after item 0 of 3 is removed, the two
// remaining rows are recreated as indices 0 and 1.
void InvestTab::rebuildItems(int count) {
    // Deleting the widgets also takes them out of m_items, which frees grid rows 1..n for the new
    // rows.
    for (ItemRow& r : m_rows) {
        delete r.name;
        delete r.amount;
        delete r.remove;
    }
    m_rows.clear();
    const Texts tr(m_services, kNs);
    for (int i = 0; i < count; ++i) {
        // Placeholder and remove texts get the one-based position, so i = 0 reads as item 1.
        const QVariantMap n{{QStringLiteral("n"), i + 1}};
        ItemRow r{new QLineEdit(this), new QLineEdit(this), new QPushButton(this)};
        r.remove->setIcon(icons::icon(QStringLiteral("trash"), theme::colors().textMuted));
        r.name->setObjectName(QStringLiteral("investName%1").arg(i));
        r.name->setPlaceholderText(tr("calc.positionN", n));
        r.name->setAccessibleName(tr("calc.fields.designation") + QLatin1Char(' ') + QString::number(i + 1));
        r.amount->setObjectName(QStringLiteral("investAmount%1").arg(i));
        r.amount->setPlaceholderText(QStringLiteral("0"));
        r.amount->setAccessibleName(tr("calc.fields.amount") + QLatin1Char(' ') + QString::number(i + 1));
        r.amount->setMaximumWidth(160);
        r.remove->setAccessibleName(tr("calc.removePosition", n));
        // The tooltip repeats the accessible name, for example the remove text for item 2.
        r.remove->setToolTip(r.remove->accessibleName());
        connect(r.name, &QLineEdit::textEdited, this,
                [this, i](const QString& t) { m_screen.typeInvestmentName(i, t); });
        connect(r.amount, &QLineEdit::textEdited, this,
                [this, i](const QString& t) { m_screen.typeInvestmentAmount(i, t); });
        connect(r.remove, &QPushButton::clicked, this, [this, i] { m_screen.removeInvestment(i); });
        m_items->addWidget(r.name, i + 1, 0);
        m_items->addWidget(r.amount, i + 1, 1);
        m_items->addWidget(r.remove, i + 1, 2);
        m_rows.push_back(r);
    }
    // Keyboard order follows the rows: name, amount, remove, then the next item, then "+ Add item".
    QWidget* previous = nullptr;
    for (const ItemRow& r : m_rows) {
        for (QWidget* w : std::initializer_list<QWidget*>{r.name, r.amount, r.remove}) {
            if (previous)
                setTabOrder(previous, w);
            previous = w;
        }
    }
    // With no rows, previous stays null and the add button keeps its default place in the focus
    // chain.
    if (previous)
        setTabOrder(previous, m_add);
}

// Refreshes every widget from the screen. Cost fields show the current value, while their
// placeholder always comes from demoState(). outOfRange is always passed as false here.
void InvestTab::sync() {
    const Texts tr(m_services, kNs);
    const CalcState& s = m_screen.state();
    const CalcFigures& f = m_screen.figures();
    const bool demo = m_screen.isDemo();
    for (int i = 0; i < 3; ++i) {
        const double value = fieldValue(s, kCostFields[i]);
        m_fields[i]->showValue(fieldText(value, demo),
                               placeholderText(fieldValue(demoState(), kCostFields[i])), demo, false);
    }
    // The reduction text comes from employeeReduction() over the IST and ZIEL figures. The savings
    // lines use the adjusted figures and the combined totalSaving().
    m_reduction->setText(tr("calc.results.maReduction") + QStringLiteral(": ") +
                         employeeReduction(f.ist, f.ziel).text);
    m_personnelSaving->setText(tr("calc.results.personnelSavingPerYear") + QStringLiteral(": ") +
                               numbers::formatGermanNumber(f.adjusted.personalkostenEinsparungProJahr) +
                               QStringLiteral(" EUR"));
    m_timeSaving->setVisible(f.timeSaving > 0);
    m_timeSaving->setText(tr("calc.results.timeOptimization") + QStringLiteral(": ") +
                          numbers::formatWholeEuros(f.timeSaving) + QStringLiteral(" EUR"));
    m_totalSaving->setVisible(f.totalSaving() > 0);
    m_totalSaving->setText(tr("calc.results.totalSavingsYear") + QStringLiteral(": ") +
                           numbers::formatWholeEuros(f.totalSaving()) + QStringLiteral(" EUR"));

    // Item rows are reused while the count matches and are rebuilt only when it differs. As a
    // result, a row's focus and cursor survive ordinary edits.
    if (int(m_rows.size()) != int(s.investments.size()))
        rebuildItems(int(s.investments.size()));
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const InvestmentItem& item = s.investments[i];
        ItemRow& r = m_rows[i];
        // A row being typed in keeps its text. Other rows are rewritten only when their text
        // differs from the state, so an unchanged value does not reset the line edit.
        if (!r.name->hasFocus() && r.name->text() != item.name)
            r.name->setText(item.name);
        // Amounts are formatted with fieldText() in the same way as the cost fields, including its
        // demo handling.
        const QString amount = fieldText(item.betrag, demo);
        if (!r.amount->hasFocus() && r.amount->text() != amount)
            r.amount->setText(amount);
        setStyleFlag(r.name, "demo", demo);
        setStyleFlag(r.amount, "demo", demo);
    }

    const InvestResult res = investResult(f.adjusted, s);
    const QString months = tr("calc.results.months");
    // Amortisation reads as the "never" text when amortisationNever is set. A bare "—" passes
    // through without a unit; otherwise the months text is appended, so "14" becomes "14" plus a
    // space plus that word. Net savings treats "—" the same way, and ROI is shown as given.
    const QString values[4] = {
        res.totalInvestment + QStringLiteral(" EUR"),
        res.amortisationNever                     ? tr("calc.results.never")
        : res.amortisation == QStringLiteral("—") ? res.amortisation
                                                  : res.amortisation + QLatin1Char(' ') + months,
        res.netSavings == QStringLiteral("—") ? res.netSavings : res.netSavings + QStringLiteral(" EUR"),
        res.roi,
    };
    // Total investment is always styled Plain; the other three columns take their tone from the
    // result.
    const Tone tones[4] = {Tone::Plain, res.amortisationTone, res.netTone, res.roiTone};
    for (int i = 0; i < 4; ++i) {
        m_resultValues[i]->setText(values[i]);
        // The accessible name joins the column name and the shown value, so a screen reader hears
        // both.
        m_resultValues[i]->setAccessibleName(m_resultNames[i]->text() + QStringLiteral(": ") + values[i]);
        setRoleIfChanged(m_resultValues[i], roleOf(tones[i]));
    }
    m_targetLabel->setVisible(res.showTarget);
    // The target text is filled even while hidden, using the expected amortisation months from the
    // state.
    m_targetLabel->setText(
        tr("calc.results.targetLabel",
           {{QStringLiteral("months"), formatPlainNumber(s.erwarteteAmortisationMonate)}}));
    m_noSavings->setVisible(res.noSavingsHint);
}

} // namespace taktora::calc

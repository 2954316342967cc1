/*
 * Builds one condition tab, ist or ziel, as a column of cards whose number fields write each
 * keystroke to CalcScreen and whose sync pulls values back from the screen's state and figures.
 * Fields sit in flow layouts and are indexed by enum in m_fields and m_costs. Cost fields are
 * shared and only editable on the ist side. The ziel side adds a deadline and description card
 * plus a target KPI list, and the ist side adds an assembly card that others fill via
 * setAssemblyBlock. Both sides end with preview, savings and comparison cards fed from computed
 * figures.
 */
#include "calculator/ui/side_tab.h"

#include "app/flow_layout.h"
#include "app/services.h"
#include "calculator/calc_figures.h"
#include "calculator/calc_format.h"
#include "calculator/calc_screen.h"
#include "calculator/ui/calc_bar.h"
#include "calculator/ui/number_field.h"
#include "calculator/ui/result_views.h"
#include "calculator/ui/target_kpi_list.h"
#include "recording/number_format.h"
#include "recording/ui/session_style.h"

#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace taktora::calc {

namespace {
const QString kNs = QStringLiteral("calculator");
// Width of every number field and the maximum width of the deadline editor.
constexpr int kFieldWidth = 210;
// Used as the date editor's minimum, which it displays as "—"; it stands for "no deadline" and
// maps to and from an empty zielDatum.
const QDate kNoDeadline(2000, 1, 1);

// Array order sets the order in which the fields appear in each flow.
const SideField kPersonnel[] = {SideField::MaPerShift, SideField::ShiftsPerDay, SideField::WorkdaysPerYear};
const CostField kShared[] = {CostField::AnnualSalary, CostField::VacationDays, CostField::SickRate};
const SideField kDemand[] = {SideField::DemandPerDay, SideField::GrossWorktime, SideField::Breaks};
const SideField kLosses[] = {SideField::DisruptionRate, SideField::SetupRate, SideField::ScrapRate};
} // namespace

SideTab::SideTab(ShellServices& services, CalcScreen& screen, Side side, QWidget* parent)
    : QWidget(parent), m_services(services), m_screen(screen), m_side(side) {
    setObjectName(side == Side::Ist ? QStringLiteral("calcIstTab") : QStringLiteral("calcZielTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    m_inputsFor = textLabel(this, "cardTitle");
    layout->addWidget(m_inputsFor);
    if (side == Side::Ziel)
        layout->addWidget(buildTargetDefinition());

    // Creates a titled card, stores its title label in m_sectionTitles[index], and returns the
    // card with a flow layout placed inside it.
    const auto section = [&](int index) {
        QFrame* card = nullptr;
        QVBoxLayout* cardLayout = calcCard(this, &card, &m_sectionTitles[index]);
        layout->addWidget(card);
        auto* flowHost = new QWidget(card);
        auto* flow = new FlowLayout(flowHost, 14, 10);
        flow->setContentsMargins(0, 0, 0, 0);
        cardLayout->addWidget(flowHost);
        return std::make_pair(card, flow);
    };

    auto [personnel, personnelFlow] = section(0);
    // Each typed signal passes the raw text to the screen along with this tab's side and the
    // captured field.
    for (SideField f : kPersonnel) {
        m_fields[f] = addField(personnel, personnelFlow, QString());
        connect(m_fields[f], &NumberField::typed, this,
                [this, f](const QString& t) { m_screen.typeField(m_side, f, t); });
    }
    // typeCost takes no side, so cost values are shared; only the ist tab edits them, and the ziel
    // tab shows them read-only.
    for (CostField f : kShared) {
        m_costs[f] = addField(personnel, personnelFlow, QString());
        if (side == Side::Ziel)
            m_costs[f]->setReadOnlyField(true);
        else
            connect(m_costs[f], &NumberField::typed, this,
                    [this, f](const QString& t) { m_screen.typeCost(f, t); });
    }

    auto [demand, demandFlow] = section(1);
    for (SideField f : kDemand) {
        m_fields[f] = addField(demand, demandFlow, QString());
        connect(m_fields[f], &NumberField::typed, this,
                [this, f](const QString& t) { m_screen.typeField(m_side, f, t); });
    }

    auto [losses, lossFlow] = section(2);
    for (SideField f : kLosses) {
        m_fields[f] = addField(losses, lossFlow, QString());
        connect(m_fields[f], &NumberField::typed, this,
                [this, f](const QString& t) { m_screen.typeField(m_side, f, t); });
    }
    // The times derived from the shares form a second row.
    auto* derivedHost = new QWidget(losses);
    auto* derivedFlow = new FlowLayout(derivedHost, 14, 10);
    derivedFlow->setContentsMargins(0, 0, 0, 0);
    losses->layout()->addWidget(derivedHost);
    // Disruption time is display-only; setup minutes and scrap pieces can be typed, and they go
    // through their own screen calls instead of typeField.
    m_disruptionTime = addField(derivedHost, derivedFlow, QStringLiteral("disruptionTime"));
    m_disruptionTime->setReadOnlyField(true);
    m_setupTime = addField(derivedHost, derivedFlow, QStringLiteral("setupTime"));
    connect(m_setupTime, &NumberField::typed, this,
            [this](const QString& t) { m_screen.typeSetupMinutes(m_side, t); });
    m_scrapPieces = addField(derivedHost, derivedFlow, QStringLiteral("scrapPieces"));
    connect(m_scrapPieces, &NumberField::typed, this,
            [this](const QString& t) { m_screen.typeScrapPieces(m_side, t); });
    m_scrapHint = textLabel(losses, "hint");
    losses->layout()->addWidget(m_scrapHint);

    auto [nwzz, nwzzFlow] = section(3);
    m_fields[SideField::Nwzz] = addField(nwzz, nwzzFlow, QString());
    m_fields[SideField::Nwzz]->setHighlighted(true);
    connect(m_fields[SideField::Nwzz], &NumberField::typed, this,
            [this](const QString& t) { m_screen.typeField(m_side, SideField::Nwzz, t); });
    m_nwzzHint = textLabel(nwzz, "hint");
    nwzz->layout()->addWidget(m_nwzzHint);

    m_preview = new ResultPreviewView(services, this);
    m_savings = new SavingsBoxView(services, this);
    m_comparison = new ComparisonBarsView(services, this);
    // Both sides get the same three result cards but stack them differently; only the ist side
    // gets the assembly card as section index 4.
    if (side == Side::Ist) {
        QFrame* card = nullptr;
        m_assembly = calcCard(this, &card, &m_sectionTitles[4]);
        layout->addWidget(card);
        layout->addWidget(m_preview);
        layout->addWidget(m_savings);
        layout->addWidget(m_comparison);
    } else {
        m_kpis = new TargetKpiList(services, screen, this);
        layout->addWidget(m_kpis);
        layout->addWidget(m_comparison);
        layout->addWidget(m_preview);
        layout->addWidget(m_savings);
    }
    // Runs after every field exists; the fields were added with empty names, so these enum-based
    // names such as "field_3" are the only ones set on them.
    for (auto& [f, field] : m_fields)
        field->input()->setObjectName(QStringLiteral("field_%1").arg(int(f)));
    for (auto& [f, field] : m_costs)
        field->input()->setObjectName(QStringLiteral("cost_%1").arg(int(f)));
    retranslate();
}

// Builds a fixed-width NumberField and names its input only when a name is given.
NumberField* SideTab::addField(QWidget* parent, QLayout* layout, const QString& name) {
    auto* field = new NumberField(parent);
    field->setFixedWidth(kFieldWidth);
    if (!name.isEmpty())
        field->input()->setObjectName(name);
    layout->addWidget(field);
    return field;
}

QWidget* SideTab::buildTargetDefinition() {
    QFrame* card = nullptr;
    QVBoxLayout* layout = calcCard(this, &card, &m_defTitle);
    m_deadlineLabel = textLabel(card, "fieldLabel");
    m_deadline = new QDateEdit(card);
    m_deadline->setObjectName(QStringLiteral("deadline"));
    m_deadline->setCalendarPopup(true);
    m_deadline->setMinimumDate(kNoDeadline);
    m_deadline->setSpecialValueText(QStringLiteral("—"));
    m_deadline->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_deadline->setMaximumWidth(kFieldWidth);
    m_deadlineLabel->setBuddy(m_deadline);
    // The date becomes ISO "yyyy-MM-dd", or empty for kNoDeadline, and is written only when it
    // differs from the state, so redundant updates do not reach the screen.
    connect(m_deadline, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        const QString iso = d == kNoDeadline ? QString() : d.toString(QStringLiteral("yyyy-MM-dd"));
        if (iso != m_screen.state().zielDatum)
            m_screen.typeDeadline(iso);
    });
    m_deadlineHint = textLabel(card, "hint");
    m_descLabel = textLabel(card, "fieldLabel");
    m_description = new QPlainTextEdit(card);
    m_description->setObjectName(QStringLiteral("targetDescription"));
    m_description->setTabChangesFocus(true);
    // About four text lines tall, plus 16 px of padding.
    m_description->setFixedHeight(m_description->fontMetrics().lineSpacing() * 4 + 16);
    connect(m_description, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_description->toPlainText();
        m_screen.typeDescription(text);
        // Tags and the excess over the limit never stay in the field.
        if (m_screen.state().zielBeschreibung != text && !m_screen.isDemo()) {
            const QSignalBlocker block(m_description);
            m_description->setPlainText(m_screen.state().zielBeschreibung);
            m_description->moveCursor(QTextCursor::End);
        }
    });
    m_descHint = textLabel(card, "hint");
    m_descCount = textLabel(card, "hint");
    m_descCount->setObjectName(QStringLiteral("descriptionCount"));
    layout->addWidget(m_deadlineLabel);
    layout->addWidget(m_deadline);
    layout->addWidget(m_deadlineHint);
    layout->addWidget(m_descLabel);
    layout->addWidget(m_description);
    auto* foot = new QHBoxLayout;
    foot->addWidget(m_descHint, 1);
    foot->addWidget(m_descCount);
    layout->addLayout(foot);
    return card;
}

void SideTab::setAssemblyBlock(QWidget* block) {
    // Ignored on the ziel side, where no assembly card exists, and for a null block.
    if (m_assembly && block)
        m_assembly->addWidget(block);
}

void SideTab::retranslate() {
    const Texts tr(m_services, kNs);
    const bool ist = m_side == Side::Ist;
    m_inputsFor->setText(tr("calc.inputsFor") + QLatin1Char(' ') +
                         tr(ist ? "calc.tabs.ist" : "calc.tabs.ziel"));
    const char* sections[] = {"calc.sections.personalCapacity", "calc.sections.demandWorktime",
                              "calc.sections.losses", "calc.sections.nwzz", "calc.sections.assemblyTimes"};
    // Index 4 only has a title on the ist side, hence the null check.
    for (int i = 0; i < 5; ++i)
        if (m_sectionTitles[i])
            m_sectionTitles[i]->setText(tr(sections[i]));
    for (auto& [f, field] : m_fields) {
        const FieldRule rule = fieldRule(f);
        // Only the ziel side's workdays field gets the extra "planned" suffix.
        const bool planned = !ist && f == SideField::WorkdaysPerYear;
        // A unit key whose first character is the terminator produces no unit text.
        field->setLabel(tr(rule.labelKey), *rule.unitKey ? tr(rule.unitKey) : QString(),
                        planned ? tr("calc.planned") : QString());
    }
    for (auto& [f, field] : m_costs) {
        const FieldRule rule = fieldRule(f);
        field->setLabel(tr(rule.labelKey), *rule.unitKey ? tr(rule.unitKey) : QString());
    }
    m_disruptionTime->setLabel(tr("calc.fields.disruptionTime"), tr("calc.units.min"));
    m_setupTime->setLabel(tr("calc.fields.setupTime"), tr("calc.units.min"));
    m_scrapPieces->setLabel(tr("calc.fields.scrap"), tr("calc.units.pieces"));
    m_scrapHint->setText(tr("calc.hints.scrapRate"));
    m_nwzzHint->setText(tr(ist ? "calc.hints.nwzzImport" : "calc.hints.nwzzImportZiel"));
    if (m_defTitle) {
        m_defTitle->setText(tr("calc.sections.targetDefinition"));
        m_deadlineLabel->setText(tr("calc.fields.deadline"));
        m_deadline->setAccessibleName(m_deadlineLabel->text());
        // The date editor's inner line edit gets the same accessible name, so that screen readers
        // announce it when it has focus.
        if (auto* edit = m_deadline->findChild<QLineEdit*>())
            edit->setAccessibleName(m_deadlineLabel->text());
        m_deadlineHint->setText(tr("calc.hints.deadlineHint"));
        m_descLabel->setText(tr("calc.fields.targetDescription") + QLatin1Char(' ') +
                             tr("calc.fields.targetDescSuffix"));
        m_description->setAccessibleName(m_descLabel->text());
        m_description->setPlaceholderText(tr("calc.hints.targetDescPlaceholder"));
        m_descHint->setText(tr("calc.hints.targetDescHint"));
    }
    m_preview->retranslate();
    m_savings->retranslate();
    m_comparison->retranslate();
    if (m_kpis)
        m_kpis->retranslate();
    // sync runs again so that values and results are reformatted with the new texts.
    sync();
}

// Cost values come from the shared state, and their placeholders come from the demo state. The
// ziel side's salary uses German number formatting for both the value and the placeholder. Only
// the ist side passes the demo flag, and every field is flagged when its value falls outside the
// field's rule.
void SideTab::syncCostFields() {
    const CalcState& s = m_screen.state();
    const CalcState& demo = demoState();
    const bool isDemo = m_screen.isDemo();
    for (auto& [f, field] : m_costs) {
        const double value = fieldValue(s, f);
        const double fallback = fieldValue(demo, f);
        QString text = fieldText(value, isDemo);
        if (m_side == Side::Ziel && f == CostField::AnnualSalary && !text.isEmpty())
            text = numbers::formatGermanNumber(value);
        field->showValue(text,
                         f == CostField::AnnualSalary && m_side == Side::Ziel
                             ? numbers::formatGermanNumber(fallback)
                             : placeholderText(fallback),
                         isDemo && m_side == Side::Ist, fieldOutOfRange(value, fieldRule(f)));
    }
}

void SideTab::sync() {
    const CalcState& s = m_screen.state();
    const CalcFigures& fig = m_screen.figures();
    const bool isDemo = m_screen.isDemo();
    const ConditionInputs& side = sideOf(s, m_side);
    const ConditionInputs& demoSide = sideOf(demoState(), m_side);
    const ConditionResults& results = m_side == Side::Ist ? fig.ist : fig.ziel;
    for (auto& [f, field] : m_fields) {
        const double value = fieldValue(side, f);
        field->showValue(fieldText(value, isDemo), placeholderText(fieldValue(demoSide, f)), isDemo,
                         fieldOutOfRange(value, fieldRule(f)));
    }
    syncCostFields();
    const LossFigures loss = lossFigures(side, results);
    // The disruption time is computed, so it has no placeholder and is never marked as demo or out
    // of range.
    m_disruptionTime->showValue(formatPlainNumber(loss.disruptionMin), {}, false, false);
    // Setup and scrap fall back to a "0" placeholder instead of a demo value.
    m_setupTime->showValue(fieldText(loss.setupMin, isDemo), QStringLiteral("0"), isDemo, false);
    m_scrapPieces->showValue(fieldText(loss.scrapPieces, isDemo), QStringLiteral("0"), isDemo, false);

    if (m_description) {
        // The text is replaced only while the field lacks focus, so typing is never interrupted;
        // the blocker keeps this write from echoing back to the screen.
        if (!m_description->hasFocus() && m_description->toPlainText() != s.zielBeschreibung) {
            const QSignalBlocker block(m_description);
            m_description->setPlainText(s.zielBeschreibung);
        }
        // Shows the stored length against the limit, e.g. 12 characters become "12/" followed by
        // kDescriptionLimit.
        m_descCount->setText(QStringLiteral("%1/%2").arg(s.zielBeschreibung.size()).arg(kDescriptionLimit));
        const QDate d = QDate::fromString(s.zielDatum, QStringLiteral("yyyy-MM-dd"));
        const QSignalBlocker block(m_deadline);
        // An empty or invalid stored date shows as kNoDeadline ("—"); the blocker stops
        // dateChanged from writing it back.
        m_deadline->setDate(d.isValid() ? d : kNoDeadline);
    }
    if (m_kpis)
        m_kpis->sync();
    m_preview->show(resultPreview(results));
    if (m_side == Side::Ist) {
        // The ist side shows the larger of the stopwatch saving and the linked yearly saving, e.g.
        // 1200 and 3000 give 3000.
        const double p = std::max(fig.stopwatchSaving, fig.linked.savingPerYear);
        m_savings->show(istSavingsBox(p, fig.linked.gapSec, sickRateCost(s), s.krankenstandPct));
    } else {
        // The ziel side shows the larger of totalSaving() and timeSaving.
        m_savings->show(zielSavingsBox(std::max(fig.totalSaving(), fig.timeSaving), fig.linked.gapSec));
    }
    // Both tabs compare the same ist and ziel figures.
    m_comparison->show(comparisonBars(fig.ist, fig.ziel));
}

} // namespace taktora::calc

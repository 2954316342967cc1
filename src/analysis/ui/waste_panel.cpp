/*
 * Builds the waste panel: a heading, a notice shown when there are no steps, one WasteStepCard per
 * step, and a summary block with bars per waste type, the affected-steps figure and a colour
 * legend. setInput or setRecording hands the steps to the WasteController and redraws the summary
 * at once. The cards are rebuilt through syncCards only when the step ids or names change, and
 * that rebuild is deferred through whenExposed. The controller's tagsChanged drives refreshTags,
 * which redraws every card and the summary. Language or domain changes run retranslate, which
 * rebuilds the legend and relabels everything.
 */
#include "analysis/ui/waste_panel.h"

#include "analysis/ui/bar_rows_view.h"
#include "analysis/ui/plain_label.h"
#include "analysis/ui/swatch.h"
#include "analysis/ui/waste_step_card.h"
#include "analysis/waste_controller.h"
#include "app/flow_layout.h"
#include "app/services.h"
#include "i18n/catalog.h"

#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace taktora::analysis {

// The controller is a child of the panel, so Qt deletes it with the panel. Every card holds it by
// reference and shares its state.
WastePanel::WastePanel(ShellServices& services, Database& db, QWidget* parent)
    : SectionContent(parent), m_services(services), m_controller(new WasteController(db, this)) {
    setObjectName(QStringLiteral("wastePanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    m_heading = plainLabel(this, "heading", true);
    layout->addWidget(m_heading);
    m_noSteps = plainLabel(this, "muted", true);
    layout->addWidget(m_noSteps);
    m_cardLayout = new QVBoxLayout;
    m_cardLayout->setSpacing(8);
    layout->addLayout(m_cardLayout);

    m_summary = new QFrame(this);
    m_summary->setObjectName(QStringLiteral("analysisSummary"));
    auto* summary = new QVBoxLayout(m_summary);
    summary->setContentsMargins(14, 12, 14, 12);
    summary->setSpacing(10);
    m_summaryHeading = plainLabel(m_summary, "heading", true);
    summary->addWidget(m_summaryHeading);
    m_bars = new BarRowsView(m_summary);
    m_bars->setObjectName(QStringLiteral("wasteBars"));
    summary->addWidget(m_bars);
    auto* affectedRow = new QHBoxLayout;
    m_affectedTitle = plainLabel(m_summary, "muted");
    m_affected = plainLabel(m_summary, "");
    m_affected->setObjectName(QStringLiteral("wasteAffected"));
    affectedRow->addWidget(m_affectedTitle);
    affectedRow->addStretch(1);
    affectedRow->addWidget(m_affected);
    summary->addLayout(affectedRow);
    m_legend = new QWidget(m_summary);
    // The layout is built on m_legend, so it becomes that widget's layout; retranslate gets it
    // back through m_legend->layout() and casts it to FlowLayout.
    new FlowLayout(m_legend, 14, 6);
    summary->addWidget(m_legend);
    layout->addWidget(m_summary);

    connect(m_controller, &WasteController::tagsChanged, this, &WastePanel::refreshTags);
    // The error text fills the "error" placeholder of the session catalog's analysis.saveFailed
    // message.
    connect(m_controller, &WasteController::writeFailed, this, [this](const QString& error) {
        m_services.toast(Texts(m_services, QStringLiteral("session"))("analysis.saveFailed",
                                                                      {{QStringLiteral("error"), error}}),
                         ToastKind::Error);
    });
    connect(&i18n::Catalog::instance(), &i18n::Catalog::languageChanged, this, &WastePanel::retranslate);
    connect(&services.events(), &ShellEvents::domainChanged, this, &WastePanel::retranslate);
    // Run once here so the labels, legend and summary have text before any input arrives.
    retranslate();
}

WastePanel::~WastePanel() = default;

void WastePanel::setInput(const SectionInput& input) {
    // A null steps pointer becomes an empty list, so the panel shows its no-steps notice and drops
    // all cards.
    setRecording(input.sessionId, input.steps ? *input.steps : std::vector<Step>{});
}

void WastePanel::setRecording(Id sessionId, const std::vector<Step>& steps) {
    // The controller gets the steps first, so refreshSummary below already reads the new step
    // count.
    m_controller->setRecording(sessionId, steps);
    std::vector<StepLine> lines;
    lines.reserve(steps.size());
    for (const Step& s : steps)
        lines.push_back({s.id, s.name});
    // Compares id and name pairwise in order; for example, renaming one step or reordering two
    // makes this false.
    const bool same =
        lines.size() == m_steps.size() &&
        std::equal(lines.begin(), lines.end(), m_steps.begin(),
                   [](const StepLine& a, const StepLine& b) { return a.id == b.id && a.name == b.name; });
    m_noSteps->setVisible(steps.empty());
    refreshSummary();
    // Returns early only when nothing changed and the cards already match. If a deferred sync has
    // not run yet, the card count differs and the sync is scheduled again.
    if (same && m_cards.size() == m_steps.size())
        return;
    m_steps = std::move(lines);
    // The cards are built when the panel is exposed rather than now, as the header states.
    whenExposed([this] { syncCards(); });
}

void WastePanel::syncCards() {
    // Surplus cards are deleted from the end and the rest are reused. Going from 3 to 5 steps
    // keeps three cards, adds two, then points all five at their steps below.
    while (m_cards.size() > m_steps.size()) {
        delete m_cards.back();
        m_cards.pop_back();
    }
    while (m_cards.size() < m_steps.size()) {
        auto* card = new WasteStepCard(m_services, *m_controller, this);
        m_cardLayout->addWidget(card);
        m_cards.push_back(card);
    }
    for (std::size_t i = 0; i < m_steps.size(); ++i)
        m_cards[i]->setStep(m_steps[i].id, int(i), m_steps[i].name);
}

void WastePanel::refreshTags() {
    for (WasteStepCard* card : m_cards)
        card->refresh();
    refreshSummary();
}

// The summary block is hidden while the recording has no tags at all.
void WastePanel::refreshSummary() {
    const WasteSummary s = m_controller->summary();
    m_summary->setVisible(!m_controller->tags().empty());
    const Texts tr(m_services, QStringLiteral("recording"));
    BarRows rows;
    for (const WasteBar& bar : s.bars) {
        BarRow row;
        row.label = tr(wasteTypeNameKey(bar.type));
        // A count of 3 is shown as "3x".
        row.value = QStringLiteral("%1x").arg(bar.count);
        row.barPercent = bar.widthPercent;
        // bars only holds known types, because wasteSummary skips keys whose index is -1, so this
        // index is always in range.
        row.barColor = wasteTypes()[std::size_t(wasteTypeIndex(bar.type))].color;
        rows.rows.push_back(row);
    }
    m_bars->setRows(std::move(rows));
    // For example, 4 of 6 steps affected gives "4 / 6 (67%)".
    const QString figure =
        QStringLiteral("%1 / %2 (%3%)").arg(s.affectedSteps).arg(s.stepCount).arg(s.affectedPercent);
    m_affected->setText(figure);
    // The label switches to the warningStrong role when more than half of the steps are affected,
    // and back to no role otherwise.
    changeRole(m_affected, s.highWaste ? "warningStrong" : "");
    const QString spoken = tr("muda.affectedSteps") + QStringLiteral(": ") + figure;
    // Screen readers hear the title, the figure and, for high waste, the hint.
    m_affected->setAccessibleName(s.highWaste ? spoken + QStringLiteral(" — ") + tr("muda.highWasteHint")
                                              : spoken);
}

void WastePanel::retranslate() {
    const Texts tr(m_services, QStringLiteral("recording"));
    m_heading->setText(tr("muda.markWaste"));
    m_noSteps->setText(tr("muda.noSteps"));
    m_summaryHeading->setText(tr("muda.summary"));
    m_affectedTitle->setText(tr("muda.affectedSteps"));
    auto* legend = static_cast<FlowLayout*>(m_legend->layout());
    // Every legend item is deleted and rebuilt, because each one is created with its translated
    // name.
    while (QLayoutItem* item = legend->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const WasteType& type : wasteTypes())
        legend->addWidget(
            legendItem(m_legend, type.color, tr(wasteTypeNameKey(QString::fromLatin1(type.key)))));
    m_legend->setAccessibleName(tr("muda.legend"));
    for (WasteStepCard* card : m_cards)
        card->retranslate();
    // The summary is refreshed last because its bar labels are translated texts too.
    refreshSummary();
}

} // namespace taktora::analysis

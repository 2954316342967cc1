/*
 * Lists one ValueStepCard per step and, beneath them, a summary of how step time divides among the
 * value categories: a ValueBar, one row per category and a ratio row, all wrapped in a
 * DetailChartSwitch with a built-in donut chart. A chip click on a card goes to the
 * ValueController, and its failed writes become an error toast. setSteps feeds the controller,
 * switch, summary and cards from one shared step list. retranslate refreshes every text on
 * language or domain changes.
 */
#include "analysis/ui/value_panel.h"

#include "analysis/ui/detail_chart_switch.h"
#include "analysis/ui/plain_label.h"
#include "analysis/ui/swatch.h"
#include "analysis/ui/value_bar.h"
#include "analysis/ui/value_step_card.h"
#include "analysis/value_controller.h"
#include "app/services.h"
#include "i18n/catalog.h"
#include "recording/duration_format.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace taktora::analysis {

ValuePanel::ValuePanel(ShellServices& services, Database& db, QWidget* parent)
    : SectionContent(parent), m_services(services), m_controller(new ValueController(db, this)),
      m_steps(std::make_shared<const std::vector<Step>>()) {
    setObjectName(QStringLiteral("valuePanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    m_cardLayout = new QVBoxLayout;
    m_cardLayout->setSpacing(8);
    layout->addLayout(m_cardLayout);
    m_noSteps = plainLabel(this, "muted", true);
    layout->addWidget(m_noSteps);

    auto* detail = new QFrame(this);
    detail->setObjectName(QStringLiteral("analysisSummary"));
    auto* summary = new QVBoxLayout(detail);
    summary->setContentsMargins(14, 12, 14, 12);
    summary->setSpacing(10);
    m_summaryHeading = plainLabel(detail, "heading", true);
    summary->addWidget(m_summaryHeading);
    m_bar = new ValueBar(detail);
    m_bar->setObjectName(QStringLiteral("valueBar"));
    summary->addWidget(m_bar);
    // Each category gets a row of swatch, label and value. The three vectors are filled together,
    // so one index reaches every part of a row.
    for (const ValueCategoryInfo& c : valueCategories()) {
        auto* row = new QWidget(detail);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        line->addWidget(new Swatch(c.color, Swatch::Shape::Square, row), 0, Qt::AlignVCenter);
        QLabel* label = plainLabel(row, "");
        line->addWidget(label, 1);
        QLabel* value = plainLabel(row, "muted");
        line->addWidget(value);
        summary->addWidget(row);
        m_rows.push_back(row);
        m_rowLabels.push_back(label);
        m_rowValues.push_back(value);
    }
    m_ratioRow = new QWidget(detail);
    auto* ratio = new QHBoxLayout(m_ratioRow);
    ratio->setContentsMargins(0, 4, 0, 0);
    m_ratioTitle = plainLabel(m_ratioRow, "");
    m_ratio = plainLabel(m_ratioRow, "");
    m_ratio->setObjectName(QStringLiteral("valueRatio"));
    ratio->addWidget(m_ratioTitle);
    ratio->addStretch(1);
    ratio->addWidget(m_ratio);
    summary->addWidget(m_ratioRow);

    m_switch = new DetailChartSwitch(services, builtInChart(QStringLiteral("Value"), QStringLiteral("donut")),
                                     detail, this);
    layout->addWidget(m_switch);
    m_hint = plainLabel(this, "hint", true);
    layout->addWidget(m_hint);

    connect(m_controller, &ValueController::writeFailed, this, [this](const QString& error) {
        m_services.toast(Texts(m_services, QStringLiteral("session"))("analysis.saveFailed",
                                                                      {{QStringLiteral("error"), error}}),
                         ToastKind::Error);
    });
    connect(&i18n::Catalog::instance(), &i18n::Catalog::languageChanged, this, &ValuePanel::retranslate);
    connect(&services.events(), &ShellEvents::domainChanged, this, &ValuePanel::retranslate);
    retranslate();
}

ValuePanel::~ValuePanel() = default;

void ValuePanel::setInput(const SectionInput& input) {
    setSteps(input.steps, input.session);
}

void ValuePanel::setSteps(const SharedSteps& steps, const std::optional<Session>& session) {
    // A null list becomes an empty one, so the dereferences below hold.
    m_steps = steps ? steps : std::make_shared<const std::vector<Step>>();
    m_controller->setSteps(*m_steps);
    m_noSteps->setVisible(m_steps->empty());
    m_switch->setSteps(m_steps, session);
    refreshSummary();
    // The step cards are built once the panel is on screen.
    whenExposed([this] { syncCards(); });
}

void ValuePanel::syncCards() {
    const std::vector<Step>& list = *m_steps;
    // Cards are reused by position: surplus ones are deleted from the end and missing ones
    // appended, then every card gets its step. With 5 cards and 3 steps, the last two are deleted
    // and the first three refilled.
    while (m_cards.size() > list.size()) {
        delete m_cards.back();
        m_cards.pop_back();
    }
    while (m_cards.size() < list.size()) {
        auto* card = new ValueStepCard(m_services, this);
        // A card's checked chips change only through setStep, not from the click itself.
        connect(card, &ValueStepCard::chosen, m_controller, &ValueController::choose);
        m_cardLayout->addWidget(card);
        m_cards.push_back(card);
    }
    for (std::size_t i = 0; i < list.size(); ++i)
        m_cards[i]->setStep(list[i], int(i));
}

void ValuePanel::refreshSummary() {
    const ValueSummary s = valueSummary(*m_steps);
    // Without a single classified step, the switch and hint are hidden and the bar and rows keep
    // their last content.
    const bool classified = s.classifiedSteps > 0;
    m_switch->setVisible(classified);
    m_switch->setSwitchVisible(classified);
    m_hint->setVisible(classified);
    if (!classified)
        return;
    const Texts tr(m_services, QStringLiteral("session"));
    QStringList labels;
    for (const ValueCategoryInfo& c : valueCategories())
        labels << tr(c.labelKey);
    // The unclassified label goes after the category labels, so ValueBar can look labels up by
    // category index.
    labels << tr("value.unclassified");
    m_bar->setSegments(s.segments, labels);
    for (int c = 0; c < 3; ++c) {
        QString text = tr("value.steps", {{QStringLiteral("count"), s.stepCounts[std::size_t(c)]}});
        // A category with no recorded time shows only its step count.
        if (s.timeMs[std::size_t(c)] > 0)
            text += QStringLiteral(" (") + formatSeconds(s.timeMs[std::size_t(c)]) + QLatin1Char(')');
        m_rowLabels[std::size_t(c)]->setText(labels[c]);
        m_rowValues[std::size_t(c)]->setText(text);
        m_rows[std::size_t(c)]->setAccessibleName(labels[c] + QStringLiteral(": ") + text);
    }
    // The ratio row shows only when the summary has a ratio. Its role switches between success and
    // warning styles by ratioGood.
    m_ratioRow->setVisible(s.ratioPercent.has_value());
    if (s.ratioPercent) {
        m_ratio->setText(QStringLiteral("%1%").arg(*s.ratioPercent));
        changeRole(m_ratio, s.ratioGood ? "successStrong" : "warningStrong");
        m_ratio->setAccessibleName(tr("value.valueRatio") + QStringLiteral(": ") + m_ratio->text());
    }
}

void ValuePanel::retranslate() {
    const Texts tr(m_services, QStringLiteral("session"));
    m_noSteps->setText(tr("value.noSteps"));
    m_summaryHeading->setText(tr("value.summary"));
    m_ratioTitle->setText(tr("value.valueRatio"));
    m_hint->setText(tr("value.smedHint"));
    for (ValueStepCard* card : m_cards)
        card->retranslate();
    // refreshSummary runs last, so the bar and rows pick up the new labels as well.
    refreshSummary();
}

} // namespace taktora::analysis

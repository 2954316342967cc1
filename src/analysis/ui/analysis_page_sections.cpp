// The analysis page's sections: cards, their contents, the grid and dragging.
#include "analysis/ui/analysis_icons.h"
#include "analysis/ui/analysis_page.h"
#include "analysis/ui/bottleneck_panel.h"
#include "analysis/ui/comparison_section.h"
#include "analysis/ui/section_card.h"
#include "analysis/ui/takt_panel.h"
#include "analysis/ui/time_chart_section.h"
#include "analysis/ui/user_chart_section.h"
#include "analysis/ui/value_panel.h"
#include "analysis/ui/waste_panel.h"
#include "analysis/value_controller.h"
#include "analysis/waste_controller.h"
#include "app/flow_layout.h"
#include "app/services.h"
#include "app/theme.h"

#include <QGridLayout>
#include <QToolButton>

namespace taktora::analysis {

SectionCard* AnalysisPage::card(const QString& id) const {
    // Returns nullptr for an id that never got a card, or whose card was dropped with its chart
    // configuration.
    return m_cards.value(id);
}

QList<SectionCard*> AnalysisPage::drawnCards() const {
    QList<SectionCard*> out;
    // m_placed holds the order relayout last used, so the list follows the grid.
    for (const QString& id : m_placed)
        out << m_cards.value(id);
    return out;
}

QString AnalysisPage::titleOf(const QString& id) const {
    // A chart section takes its configuration's name, and gets an empty title once that
    // configuration no longer exists. Other sections use the translated key "analysis." plus their
    // id.
    if (const auto config = chartSectionConfig(id)) {
        for (const ChartConfig& c : m_controller->chartConfigs())
            if (c.id == *config)
                return c.name;
        return {};
    }
    return Texts(m_services, QStringLiteral("session"))(QStringLiteral("analysis.") + id);
}

SectionInput AnalysisPage::input() const {
    SectionInput in;
    in.sessionId = m_controller->chosenSessionId();
    in.steps = m_controller->steps();
    in.storedSteps = m_controller->storedSteps();
    in.hasCurrentData = m_controller->hasCurrentData();
    // The callable captures the page, so the input must not outlive it.
    in.recordingName = [this](int r) { return recordingNameOf(r); };
    if (const Session* s = m_controller->chosenSession())
        in.session = *s;
    in.calcState = m_controller->linkedCalcState();
    return in;
}

SectionContent* AnalysisPage::createContent(const QString& id) {
    if (const auto config = chartSectionConfig(id)) {
        // A missing configuration leaves a default ChartConfig. With duplicate ids the last match
        // wins, because the loop does not stop.
        ChartConfig found;
        for (const ChartConfig& c : m_controller->chartConfigs())
            if (c.id == *config)
                found = c;
        auto* chart = new UserChartSection(m_services, found);
        // Edits from the chart either reopen the dialog on its configuration or go straight to the
        // controller.
        connect(chart, &UserChartSection::editRequested, this,
                [this](const ChartConfig& c) { openChartDialog(c); });
        connect(chart, &UserChartSection::fieldChanged, m_controller, &AnalysisController::changeChart);
        return chart;
    }
    if (id == section::kChart)
        return new TimeChartSection(m_services);
    if (id == section::kComparison) {
        auto* comparison = new ComparisonSection(m_services);
        connect(comparison, &ComparisonSection::newChartRequested, this, [this] { openChartDialog(); });
        return comparison;
    }
    // The panels' edits join the page's history, so one undo serves the page.
    if (id == section::kMuda) {
        auto* panel = new WastePanel(m_services, m_db);
        panel->controller().setHistory(&m_controller->history());
        return panel;
    }
    if (id == section::kValue) {
        auto* panel = new ValuePanel(m_services, m_db);
        panel->controller().setHistory(&m_controller->history());
        return panel;
    }
    if (id == section::kBottleneck)
        return new BottleneckPanel(m_services);
    if (id == section::kTakt)
        return new TaktPanel(m_services, m_db);
    // An id with neither built-in content nor a factory yields nullptr, and feed then leaves the
    // card empty.
    if (const auto factory = m_factories.value(id))
        return factory(m_services, nullptr);
    return nullptr;
}

SectionCard* AnalysisPage::ensureCard(const QString& id) {
    // A card is created once per id and reused. It is kept across relayouts, even while hidden,
    // and deleted only when its chart configuration disappears.
    if (SectionCard* existing = m_cards.value(id))
        return existing;
    auto* card = new SectionCard(m_services, id, m_grid);
    card->setTitle(titleOf(id));
    connect(card, &SectionCard::collapseToggled, m_controller, &AnalysisController::toggleCollapsed);
    connect(card, &SectionCard::widthToggled, m_controller, &AnalysisController::toggleWidth);
    connect(card, &SectionCard::hideRequested, this,
            [this](const QString& sid) { m_controller->setHidden(sid, true); });
    connect(card, &SectionCard::moveRequested, m_controller, &AnalysisController::moveSectionBy);
    // Drag signals from every card go to the page, which tracks the dragged id and the highlighted
    // target.
    connect(card, &SectionCard::dragStarted, this, &AnalysisPage::onDragStarted);
    connect(card, &SectionCard::dragMoved, this, &AnalysisPage::onDragMoved);
    connect(card, &SectionCard::dragEnded, this, &AnalysisPage::onDragEnded);
    m_cards.insert(id, card);
    return card;
}

void AnalysisPage::feed(SectionCard* card) {
    // Collapsed sections are built and fed when they open.
    if (card->isCollapsed())
        return;
    if (!card->content()) {
        SectionContent* content = createContent(card->id());
        // With no content for this id, the card stays empty and is tried again on the next feed,
        // with its input version left untouched.
        if (!content)
            return;
        card->setContent(content);
    }
    // A chart card takes a changed configuration in place, comparing only the name, type, axes and
    // layout mode, so its content widget is kept.
    if (auto* chart = qobject_cast<UserChartSection*>(card->content()))
        for (const ChartConfig& c : m_controller->chartConfigs())
            if (chartSectionId(c.id) == card->id() &&
                (c.name != chart->config().name || c.chartType != chart->config().chartType ||
                 c.xAxis != chart->config().xAxis || c.yAxis != chart->config().yAxis ||
                 c.layoutMode != chart->config().layoutMode)) {
                chart->setConfig(c);
                card->setTitle(c.name);
            }
    // Input is handed on only when the data version has moved since this card was last fed.
    // Example: a card fed at version 3 is skipped until a dataChanged signal makes the version 4.
    if (card->inputVersion == m_dataVersion)
        return;
    card->inputVersion = m_dataVersion;
    card->content()->setInput(input());
}

void AnalysisPage::relayout() {
    const QStringList drawn = m_controller->drawnSections();
    const SectionArrangement& arrangement = m_controller->arrangement();
    const bool editing = m_controller->editMode();
    // Sections of configurations that are gone do not come back: drop their cards.
    for (const QString& id : m_cards.keys()) {
        if (chartSectionConfig(id) &&
            !m_controller->sectionContext().chartConfigs.contains(*chartSectionConfig(id))) {
            // take removes the entry from m_cards before the card is destroyed, so no dangling
            // pointer stays in the map.
            delete m_cards.take(id);
        }
    }
    const int cols = columns();
    // The grid is rebuilt only when the drawn order or the column count has changed.
    if (drawn != m_placed || cols != m_columns) {
        // Cards that stay are only moved: hiding them would take the keyboard focus away.
        for (SectionCard* card : std::as_const(m_cards)) {
            m_gridLayout->removeWidget(card);
            if (!drawn.contains(card->id()))
                card->hide();
        }
        // A narrow page has one column: the second must not keep its share of the width.
        m_gridLayout->setColumnStretch(1, cols == 2 ? 1 : 0);
        int row = 0;
        int col = 0;
        for (const QString& id : drawn) {
            SectionCard* card = ensureCard(id);
            // In one column every section is full width.
            const bool full = cols == 1 || arrangement.width(id) == SectionWidth::Full;
            // A full-width section never shares a row: when the current row is half filled, it
            // starts a fresh one.
            if (full && col > 0) {
                ++row;
                col = 0;
            }
            // Example in two columns with half, full, half: the first card goes to (0,0), the full
            // one to row 1 spanning both columns, and the last to (2,0).
            m_gridLayout->addWidget(card, row, col, 1, full ? cols : 1, Qt::AlignTop);
            card->show();
            col += full ? cols : 1;
            if (col >= cols) {
                ++row;
                col = 0;
            }
        }
        m_placed = drawn;
        m_columns = cols;
    }
    // Widths may have changed without a change of order: place again where needed.
    for (int i = 0; i < m_gridLayout->count(); ++i) {
        int r = 0, c = 0, rs = 0, cs = 0;
        m_gridLayout->getItemPosition(i, &r, &c, &rs, &cs);
        auto* card = qobject_cast<SectionCard*>(m_gridLayout->itemAt(i)->widget());
        const bool full = cols == 1 || arrangement.width(card->id()) == SectionWidth::Full;
        // When a span disagrees with the current width, clearing m_placed makes the order check
        // fail and forces a full rebuild. After that rebuild every span agrees, so the recursion
        // stops.
        if ((cs == cols) != full) {
            m_placed.clear();
            relayout();
            return;
        }
    }
    // Every drawn section gets its title, state and input on each pass, whether or not the grid
    // was rebuilt.
    for (const QString& id : drawn) {
        SectionCard* card = m_cards.value(id);
        card->setTitle(titleOf(id));
        card->setState(editing, arrangement.isCollapsed(id), arrangement.width(id));
        feed(card);
    }
    // The empty-state block appears only when there are no sessions and nothing is drawn.
    m_noSessions->setVisible(m_controller->sessions().empty() && drawn.isEmpty());
    refreshHiddenButtons();
}

void AnalysisPage::refreshHiddenButtons() {
    auto* flow = static_cast<FlowLayout*>(m_hiddenRow->layout());
    // All buttons are rebuilt: takeAt empties the layout, and each button and its layout item are
    // deleted.
    while (QLayoutItem* item = flow->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Hidden sections are listed only in edit mode; otherwise the row is emptied and hidden.
    const QStringList hidden = m_controller->editMode() ? m_controller->hiddenSections() : QStringList{};
    const Texts tr(m_services, QStringLiteral("session"));
    for (const QString& id : hidden) {
        auto* button = new QToolButton(m_hiddenRow);
        button->setObjectName(QStringLiteral("showSection"));
        button->setProperty("sectionId", id);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIcon(glyphs::icon(glyphs::Glyph::EyeOff, theme::colors().textMuted));
        button->setText(titleOf(id));
        button->setAccessibleName(tr("analysis.showSection", {{QStringLiteral("title"), titleOf(id)}}));
        // id is captured by value, so each button shows its own section again.
        connect(button, &QToolButton::clicked, this, [this, id] { m_controller->setHidden(id, false); });
        flow->addWidget(button);
    }
    m_hiddenRow->setVisible(!hidden.isEmpty());
}

void AnalysisPage::dropSection(const QString& dragged, const QString& target) {
    // The move is left entirely to the controller; this method changes no layout.
    m_controller->moveSection(dragged, target);
}

SectionCard* AnalysisPage::cardAt(const QPoint& globalPos) const {
    // Only placed cards are tested, in grid order, and the first whose rectangle contains the
    // point is returned.
    for (const QString& id : m_placed) {
        SectionCard* card = m_cards.value(id);
        if (card && card->rect().contains(card->mapFromGlobal(globalPos)))
            return card;
    }
    return nullptr;
}

void AnalysisPage::onDragStarted(const QString& id) {
    m_dragged = id;
    if (SectionCard* card = m_cards.value(id))
        card->setDragged(true);
}

void AnalysisPage::onDragMoved(const QPoint& globalPos) {
    SectionCard* target = cardAt(globalPos);
    // The dragged card itself never becomes a drop target.
    if (target && target->id() == m_dragged)
        target = nullptr;
    // The target is unchanged, so no highlight needs to move.
    if (target == m_dropTarget)
        return;
    if (m_dropTarget)
        m_dropTarget->setDropTarget(false);
    // m_dropTarget is a QPointer, so a card deleted during the drag reads as null instead of
    // dangling.
    m_dropTarget = target;
    if (target)
        target->setDropTarget(true);
}

void AnalysisPage::onDragEnded(const QPoint& globalPos, bool drop) {
    // The id is copied because m_dragged is cleared before the drop uses it.
    const QString dragged = m_dragged;
    // The target is looked up again at the release position, not taken from the highlighted card.
    SectionCard* target = drop ? cardAt(globalPos) : nullptr;
    if (m_dropTarget)
        m_dropTarget->setDropTarget(false);
    m_dropTarget = nullptr;
    if (SectionCard* card = m_cards.value(dragged))
        card->setDragged(false);
    m_dragged.clear();
    // A cancelled drag, or a release outside every card, moves nothing.
    if (target && !dragged.isEmpty())
        dropSection(dragged, target->id());
}

} // namespace taktora::analysis

/*
 * Shows the steps of one recording against a target takt. The controller holds the stored takt and
 * writes edits. refresh runs analyseTakt on the steps and that takt to fill the bar rows, legend
 * and summary. setRecording, theme changes and language changes all end in refresh. The field is
 * reset from the stored takt only when that value changes or a write fails, so text being typed
 * survives other updates. Up and Down step the field by a tenth of a second without committing;
 * leaving the field or pressing Enter commits.
 */
#include "analysis/ui/takt_panel.h"

#include "analysis/bottleneck_takt.h"
#include "analysis/takt_controller.h"
#include "analysis/ui/bar_rows_view.h"
#include "analysis/ui/detail_chart_switch.h"
#include "analysis/ui/plain_label.h"
#include "analysis/ui/swatch.h"
#include "app/flow_layout.h"
#include "app/services.h"
#include "app/theme.h"
#include "i18n/catalog.h"
#include "recording/duration_format.h"

#include <algorithm>
#include <cmath>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace taktora::analysis {
namespace {
const QColor kRed(0xef, 0x44, 0x44);
const QColor kEmerald(0x10, 0xb9, 0x81);
const QColor kAmber(0xf5, 0x9e, 0x0b);
// Step of the Up and Down keys in the takt field, in seconds.
constexpr double kStep = 0.1;

// A value label with the "strong" role and a fixed object name, so it can be found by name.
QLabel* valueLabel(QWidget* parent, const char* name) {
    QLabel* l = plainLabel(parent, "strong");
    l->setObjectName(QString::fromLatin1(name));
    return l;
}
} // namespace

TaktPanel::TaktPanel(ShellServices& services, Database& db, QWidget* parent)
    : SectionContent(parent), m_services(services), m_controller(new TaktController(db, this)),
      m_steps(std::make_shared<const std::vector<Step>>()) {
    setObjectName(QStringLiteral("taktPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* inputRow = new QHBoxLayout;
    inputRow->setSpacing(8);
    m_inputLabel = plainLabel(this, "");
    m_input = new QLineEdit(this);
    m_input->setObjectName(QStringLiteral("taktInput"));
    m_input->setAlignment(Qt::AlignRight);
    m_input->setMaximumWidth(120);
    m_input->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The filter lets eventFilter catch Up and Down before the line edit handles them.
    m_input->installEventFilter(this);
    // The buddy lets the label's mnemonic move focus to the field.
    m_inputLabel->setBuddy(m_input);
    m_unit = plainLabel(this, "muted");
    inputRow->addWidget(m_inputLabel);
    inputRow->addWidget(m_input);
    inputRow->addWidget(m_unit);
    inputRow->addStretch(1);
    layout->addLayout(inputRow);
    m_noData = plainLabel(this, "muted", true);
    layout->addWidget(m_noData);

    m_body = new QWidget(this);
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(12);
    auto* detail = new QWidget(m_body);
    auto* detailLayout = new QVBoxLayout(detail);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    detailLayout->setSpacing(10);
    m_rows = new BarRowsView(detail);
    m_rows->setObjectName(QStringLiteral("taktRows"));
    detailLayout->addWidget(m_rows);
    m_legend = new QWidget(detail);
    // The layout installs itself on m_legend; refresh reaches it again through layout().
    new FlowLayout(m_legend, 14, 6);
    detailLayout->addWidget(m_legend);
    // The bar rows and legend go to the switch as its detail view; the body holds only the switch.
    m_switch = new DetailChartSwitch(
        services, builtInChart(QStringLiteral("TaktTime"), QStringLiteral("bar")), detail, m_body);
    body->addWidget(m_switch);

    auto* summary = new QGridLayout;
    summary->setHorizontalSpacing(12);
    summary->setColumnStretch(0, 1);
    m_totalTitle = plainLabel(m_body, "muted");
    m_total = valueLabel(m_body, "taktTotal");
    summary->addWidget(m_totalTitle, 0, 0);
    summary->addWidget(m_total, 0, 1, Qt::AlignRight);
    body->addLayout(summary);
    // Target, difference and over-takt rows share one widget, so refresh hides all three at once
    // when no takt is set.
    m_taktRows = new QWidget(m_body);
    auto* taktGrid = new QGridLayout(m_taktRows);
    taktGrid->setContentsMargins(0, 0, 0, 0);
    taktGrid->setHorizontalSpacing(12);
    taktGrid->setColumnStretch(0, 1);
    m_taktTitle = plainLabel(m_taktRows, "muted");
    m_takt = valueLabel(m_taktRows, "taktTarget");
    m_differenceTitle = plainLabel(m_taktRows, "muted");
    m_difference = valueLabel(m_taktRows, "taktDifference");
    m_overTitle = plainLabel(m_taktRows, "muted");
    m_overCount = valueLabel(m_taktRows, "taktOverCount");
    taktGrid->addWidget(m_taktTitle, 0, 0);
    taktGrid->addWidget(m_takt, 0, 1, Qt::AlignRight);
    taktGrid->addWidget(m_differenceTitle, 1, 0);
    taktGrid->addWidget(m_difference, 1, 1, Qt::AlignRight);
    taktGrid->addWidget(m_overTitle, 2, 0);
    taktGrid->addWidget(m_overCount, 2, 1, Qt::AlignRight);
    body->addWidget(m_taktRows);
    layout->addWidget(m_body);

    connect(m_input, &QLineEdit::editingFinished, this, &TaktPanel::commitInput);
    connect(m_controller, &TaktController::writeFailed, this, [this](const QString& error) {
        m_services.toast(Texts(m_services, QStringLiteral("session"))("analysis.saveFailed",
                                                                      {{QStringLiteral("error"), error}}),
                         ToastKind::Error);
        // The field must not keep a takt that was not stored.
        showStored();
    });
    // Language and domain changes rebuild texts and refresh. A theme change only refreshes, which
    // re-reads the theme colour of the row labels.
    connect(&i18n::Catalog::instance(), &i18n::Catalog::languageChanged, this, &TaktPanel::retranslate);
    connect(&services.events(), &ShellEvents::domainChanged, this, &TaktPanel::retranslate);
    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, &TaktPanel::refresh);
    // Fills the texts and runs a first refresh on the empty step list.
    retranslate();
}

void TaktPanel::setInput(const SectionInput& input) {
    setRecording(input.sessionId, input.steps, input.session);
}

void TaktPanel::setRecording(Id sessionId, const SharedSteps& steps, const std::optional<Session>& session) {
    // A null steps pointer is replaced by an empty list, keeping the dereference in refresh valid.
    m_steps = steps ? steps : std::make_shared<const std::vector<Step>>();
    m_session = session;
    // A recording without a session passes no takt.
    m_controller->setSession(sessionId, session ? session->targetTaktTimeSec : std::nullopt);
    // The field follows the stored takt whenever that changes, not while it stays.
    if (m_controller->storedTakt() != m_shownStored) {
        m_shownStored = m_controller->storedTakt();
        // Example: the stored takt goes from 12 to 15 while the field reads "15". The text already
        // parses to the new value and is left as typed; had it read "12", it would be replaced.
        if (parseTaktInput(m_input->text()) != m_shownStored)
            showStored();
    }
    m_switch->setSteps(m_steps, session);
    refresh();
}

void TaktPanel::showStored() {
    const auto stored = m_controller->storedTakt();
    // With no stored takt the field is emptied, so its placeholder shows.
    m_input->setText(stored ? formatTaktSeconds(*stored) : QString());
}

void TaktPanel::commitInput() {
    // The raw text goes to the controller. A failed write comes back through writeFailed, which
    // resets the field.
    m_controller->commit(m_input->text());
}

bool TaktPanel::eventFilter(QObject* watched, QEvent* event) {
    // Up and Down step the takt by a tenth of a second, as a number field does.
    if (watched == m_input && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // An empty or unparsable field counts as 0, so Up gives 0.1.
            const double now = parseTaktInput(m_input->text()).value_or(0);
            // Rounding to tenths drops float drift, and the floor keeps the result at 0.1 or more.
            // Up on 2.34 gives 2.4 (2.44 rounded), and Down on 0.1 gives 0.1, not 0.
            const double next =
                std::max(kStep, std::round((now + (key == Qt::Key_Up ? kStep : -kStep)) * 10) / 10);
            // Only the text changes; the value is committed when editing finishes.
            m_input->setText(formatTaktSeconds(next));
            return true;
        }
    }
    return SectionContent::eventFilter(watched, event);
}

void TaktPanel::refresh() {
    const auto taktSec = m_controller->storedTakt();
    const TaktAnalysis t = analyseTakt(*m_steps, taktSec);
    // With no rows only the no-data note shows, and the rest of the refresh is skipped.
    const bool data = !t.rows.empty();
    m_noData->setVisible(!data);
    m_body->setVisible(data);
    if (!data)
        return;
    const Texts tr(m_services, QStringLiteral("session"));
    BarRows rows;
    for (const TaktRow& r : t.rows) {
        BarRow row;
        // Positions are zero-based, so the step at position 0 is labelled "1. " plus its name.
        row.label = QStringLiteral("%1. ").arg(r.step.position + 1) + r.step.name;
        row.labelColor = r.overTakt ? kRed : theme::colors().textMuted;
        row.value = formatSeconds(r.step.avgMs);
        row.barPercent = r.barPercent;
        row.barColor = r.overTakt ? kRed : kEmerald;
        rows.rows.push_back(row);
    }
    // The takt line and its legend entry appear only when a takt is set.
    if (t.hasTakt()) {
        rows.linePercent = t.taktLinePercent;
        rows.lineLabel = tr("takt.taktLabel", {{QStringLiteral("value"), formatTaktSeconds(*taktSec)}});
        rows.lineColor = kAmber;
    }
    m_rows->setRows(std::move(rows));

    auto* legend = static_cast<FlowLayout*>(m_legend->layout());
    // Legend entries are deleted and rebuilt on each refresh, so their texts and the takt entry
    // follow the current state.
    while (QLayoutItem* item = legend->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    legend->addWidget(legendItem(m_legend, kEmerald, tr("takt.onTakt")));
    legend->addWidget(legendItem(m_legend, kRed, tr("takt.overTakt")));
    if (t.hasTakt())
        legend->addWidget(legendItem(m_legend, kAmber, tr("takt.taktTime"), Swatch::Shape::DashedLine));

    m_total->setText(formatSeconds(t.totalCycleMs));
    // The accessible name pairs title and value, so a screen reader gets both from one label.
    m_total->setAccessibleName(m_totalTitle->text() + QStringLiteral(": ") + m_total->text());
    m_taktRows->setVisible(t.hasTakt());
    if (t.hasTakt()) {
        m_takt->setText(formatSeconds(t.taktMs));
        changeRole(m_takt, "warningStrong");
        m_difference->setText(formatTaktDifference(t.differenceMs));
        // A difference of zero or less gets the success role, and anything above zero the error
        // role.
        changeRole(m_difference, t.differenceMs <= 0 ? "successStrong" : "errorStrong");
        // Example: 2 of 5 steps over the takt shows "2 / 5" with the error role; 0 over gives the
        // success role.
        m_overCount->setText(QStringLiteral("%1 / %2").arg(t.overTaktCount).arg(t.rows.size()));
        changeRole(m_overCount, t.overTaktCount > 0 ? "errorStrong" : "successStrong");
        // Each value's accessible name is built from its title, as for the total.
        for (auto [title, value] :
             {std::pair{m_taktTitle, m_takt}, std::pair{m_differenceTitle, m_difference},
              std::pair{m_overTitle, m_overCount}})
            value->setAccessibleName(title->text() + QStringLiteral(": ") + value->text());
    }
}

void TaktPanel::retranslate() {
    const Texts tr(m_services, QStringLiteral("session"));
    m_inputLabel->setText(tr("takt.targetTaktTime"));
    m_input->setPlaceholderText(tr("takt.placeholder"));
    m_input->setAccessibleName(tr("takt.targetTaktTime") + QStringLiteral(" (") + tr("takt.seconds") +
                               QLatin1Char(')'));
    m_unit->setText(tr("takt.seconds"));
    m_noData->setText(tr("takt.noData"));
    m_totalTitle->setText(tr("takt.totalCycleTime"));
    m_taktTitle->setText(tr("takt.targetTaktTimeLabel"));
    m_differenceTitle->setText(tr("takt.difference"));
    m_overTitle->setText(tr("takt.stepsOverTakt"));
    // Refresh runs last because the accessible names it builds read the titles just set.
    refresh();
}

} // namespace taktora::analysis

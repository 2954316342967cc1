/*
 * Provides three read-only result cards: a three-column result preview, a savings box and three
 * ist-to-ziel comparison rows with bars. Each card builds its labels once, sets fixed texts in
 * retranslate, and fills values in show. The savings and comparison views keep the last data they
 * were given, so that retranslate can replay show and rebuild the translated parts.
 */
#include "calculator/ui/result_views.h"

#include "app/services.h"
#include "app/theme.h"
#include "calculator/ui/calc_bar.h"
#include "recording/ui/session_style.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace taktora::calc {

namespace {
const QString kNs = QStringLiteral("calculator");
}

ResultPreviewView::ResultPreviewView(ShellServices& services, QWidget* parent)
    : QFrame(parent), m_services(services) {
    setObjectName(QStringLiteral("calcCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    m_title = textLabel(this, "heading");
    layout->addWidget(m_title);
    auto* grid = new QGridLayout;
    // Column i holds the name in row 0 and its value beneath it in row 1.
    for (int i = 0; i < 3; ++i) {
        m_names[i] = textLabel(this, "muted");
        m_values[i] = textLabel(this, "value");
        m_values[i]->setObjectName(QStringLiteral("previewValue%1").arg(i));
        grid->addWidget(m_names[i], 0, i);
        grid->addWidget(m_values[i], 1, i);
    }
    layout->addLayout(grid);
    retranslate();
}

void ResultPreviewView::retranslate() {
    const Texts tr(m_services, kNs);
    m_title->setText(tr("calc.sections.resultPreview"));
    m_names[0]->setText(tr("calc.results.customerTakt"));
    m_names[1]->setText(tr("calc.results.oee"));
    m_names[2]->setText(tr("calc.results.throughputTime"));
}

void ResultPreviewView::show(const ResultPreview& p) {
    const Texts tr(m_services, kNs);
    // Takt gets the translated seconds unit, OEE gets " %", and throughput is shown as given.
    const QString values[3] = {p.taktSec + QLatin1Char(' ') + tr("calc.timeUnits.sec"),
                               p.oeePct + QStringLiteral(" %"), p.throughput};
    for (int i = 0; i < 3; ++i) {
        m_values[i]->setText(values[i]);
        // The accessible name reads as name and value, e.g. "OEE: 85 %", so screen readers get
        // both at once.
        m_values[i]->setAccessibleName(m_names[i]->text() + QStringLiteral(": ") + values[i]);
    }
}

SavingsBoxView::SavingsBoxView(ShellServices& services, QWidget* parent)
    : QFrame(parent), m_services(services) {
    setObjectName(QStringLiteral("calcSavings"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    m_title = textLabel(this, "heading");
    m_amount = textLabel(this, "value");
    m_amount->setObjectName(QStringLiteral("savingsAmount"));
    m_note = textLabel(this, "hint");
    m_note->setObjectName(QStringLiteral("savingsNote"));
    m_sick = textLabel(this, "muted");
    m_sick->setObjectName(QStringLiteral("savingsSick"));
    layout->addWidget(m_title);
    layout->addWidget(m_amount);
    layout->addWidget(m_note);
    layout->addWidget(m_sick);
    retranslate();
}

void SavingsBoxView::retranslate() {
    m_title->setText(Texts(m_services, kNs)("calc.savings.title"));
    // Replays the stored box so the note and sick-rate label switch language too.
    show(m_box);
}

void SavingsBoxView::show(const SavingsBox& box) {
    // Stored so that retranslate can call show again with the same data.
    m_box = box;
    const Texts tr(m_services, kNs);
    m_amount->setText(box.amount);
    // Euros is styled as "success" and Gap as "warningStrong"; any other kind falls back to the
    // plain "value" role.
    setRoleIfChanged(m_amount, box.kind == SavingsBox::Kind::Euros ? "success"
                               : box.kind == SavingsBox::Kind::Gap ? "warningStrong"
                                                                   : "value");
    // A null noteKey leaves the note empty instead of looking up a key.
    m_note->setText(box.noteKey ? tr(box.noteKey) : QString());
    // The sick-rate line is hidden when there is no cost text, though its text is still set.
    m_sick->setVisible(!box.sickCost.isEmpty());
    m_sick->setText(tr("calc.stopwatch.perSickPercent") + QStringLiteral(": ") + box.sickCost);
    setAccessibleName(m_title->text() + QStringLiteral(": ") + box.amount);
}

ComparisonBarsView::ComparisonBarsView(ShellServices& services, QWidget* parent)
    : QFrame(parent), m_services(services) {
    setObjectName(QStringLiteral("calcCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(6);
    m_title = textLabel(this, "heading");
    layout->addWidget(m_title);
    for (int i = 0; i < 3; ++i) {
        auto* row = new QHBoxLayout;
        m_labels[i] = textLabel(this, "muted");
        m_values[i] = textLabel(this, "strong", false);
        m_values[i]->setObjectName(QStringLiteral("comparisonValue%1").arg(i));
        row->addWidget(m_labels[i], 1);
        row->addWidget(m_values[i]);
        layout->addLayout(row);
        m_barViews[i] = new CalcBar(this);
        layout->addWidget(m_barViews[i]);
    }
    retranslate();
}

void ComparisonBarsView::retranslate() {
    m_title->setText(Texts(m_services, kNs)("calc.comparison.istToZiel"));
    show(m_bars);
}

void ComparisonBarsView::show(const std::vector<ComparisonBar>& bars) {
    // Kept so that retranslate can redraw with new label texts.
    m_bars = bars;
    const Texts tr(m_services, kNs);
    // Only the first three bars are drawn; with fewer, the remaining rows keep their previous
    // texts and bar values.
    for (int i = 0; i < 3 && i < int(bars.size()); ++i) {
        m_labels[i]->setText(tr(bars[size_t(i)].labelKey));
        const QString value = bars[size_t(i)].ist + QStringLiteral(" → ") + bars[size_t(i)].ziel;
        m_values[i]->setText(value);
        m_values[i]->setAccessibleName(m_labels[i]->text() + QStringLiteral(": ") + value);
        // widthPct is divided by 100 before it goes to the bar, which draws it in the accent
        // color.
        m_barViews[i]->setValue(bars[size_t(i)].widthPct / 100, theme::colors().accent);
    }
}

} // namespace taktora::calc

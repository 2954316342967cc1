/*
 * Shows three summary boxes built in an inner widget that this widget positions by hand instead of
 * through its own layout. setFigures stores the figures, and showFigures writes every label,
 * falling back to "--" or to hidden empty lines when a figure is missing. retranslate rewrites the
 * fixed texts and then the figures, since those contain translated words too. resizeEvent flips
 * the inner box layout between a row and a column below 620 px and stretches the inner widget over
 * this one. The size and height-for-width answers come from the inner layout.
 */
#include "recording/ui/summary_boxes.h"

#include "recording/duration_format.h"
#include "recording/number_format.h"
#include "recording/ui/session_style.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QResizeEvent>

namespace taktora {

namespace {
// Shown in place of a value that is not available.
const QString kEmpty = QStringLiteral("--");
// In pixels of this widget's width: 600 stacks, 700 stays side by side.
constexpr int kStackBelowWidth = 620;
} // namespace

SummaryBoxes::SummaryBoxes(Translate translate, QWidget* parent)
    : QWidget(parent), m_tr(std::move(translate)) {
    // Height-for-width lets the page grant the taller stacked height on narrow widths.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Parented but not in any layout of this widget; resizeEvent and event() set its geometry.
    m_inner = new QWidget(this);
    m_layout = new QBoxLayout(QBoxLayout::LeftToRight, m_inner);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(12);

    QWidget* all = makeBox(m_allHeading, m_allCaption);
    m_allValue = textLabel(all, "success");
    m_allValueCaption = textLabel(all, "muted");
    all->layout()->addWidget(m_allValue);
    all->layout()->addWidget(m_allValueCaption);

    QWidget* savings = makeBox(m_savingsHeading, m_savingsCaption);
    m_savingsValue = textLabel(savings, "success");
    m_savingsPercent = textLabel(savings, "muted");
    m_savingsMoney = textLabel(savings, "value");
    m_savingsAnnual = textLabel(savings, "muted");
    for (QLabel* l : {m_savingsValue, m_savingsPercent, m_savingsMoney, m_savingsAnnual})
        savings->layout()->addWidget(l);

    QWidget* cost = makeBox(m_costHeading, m_costCaption);
    m_costValue = textLabel(cost, "value");
    m_costAnnual = textLabel(cost, "muted");
    cost->layout()->addWidget(m_costValue);
    cost->layout()->addWidget(m_costAnnual);

    // The stretch keeps each box's labels at the top when boxes differ in height. A factor of 1
    // for each box gives the three boxes equal shares of a row.
    for (QWidget* box : {all, savings, cost}) {
        static_cast<QBoxLayout*>(box->layout())->addStretch(1);
        m_layout->addWidget(box, 1);
    }
    // Also draws the default-constructed figures, so the boxes show "--" before the first
    // setFigures.
    retranslate();
}

QWidget* SummaryBoxes::makeBox(QLabel*& heading, QLabel*& caption) {
    auto* box = new QFrame(m_inner);
    box->setObjectName(QStringLiteral("summaryBox"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(4);
    heading = textLabel(box, "heading");
    caption = textLabel(box, "hint");
    layout->addWidget(heading);
    layout->addWidget(caption);
    return box;
}

void SummaryBoxes::setFigures(const SummaryFigures& figures) {
    // Kept so retranslate can redraw the figures in the new language.
    m_figures = figures;
    showFigures();
}

void SummaryBoxes::retranslate() {
    m_allHeading->setText(m_tr("summaryTable.allRecordings", {}));
    m_savingsHeading->setText(m_tr("summaryTable.savingsPotential", {}));
    m_savingsCaption->setText(m_tr("summaryTable.savingsDesc", {}));
    m_costHeading->setText(m_tr("summaryTable.processCost", {}));
    m_costCaption->setText(m_tr("summaryTable.processCostDesc", {}));
    m_allValueCaption->setText(m_tr("summaryTable.fastestPossible", {}));
    showFigures();
}

void SummaryBoxes::showFigures() {
    const SummaryFigures& f = m_figures;
    // Leading space so the money amount and the per-year text don't run together.
    const QString perYear = QLatin1Char(' ') + m_tr("summaryTable.annualSavings", {});

    // A saving of zero or less shows "--" instead of a time and percentage.
    if (f.allRecordings.savingsMs > 0) {
        m_allCaption->setText(
            m_tr("summaryTable.savingsLabel",
                 {{QStringLiteral("time"), formatSeconds(f.allRecordings.savingsMs)},
                  {QStringLiteral("percent"), numbers::formatFixed(f.allRecordings.savingsPercent, 1)}}));
    } else {
        m_allCaption->setText(kEmpty);
    }
    // Zero or less shows "--"; otherwise the star precedes the time.
    m_allValue->setText(f.allRecordings.fastestPossibleMs > 0
                            ? QStringLiteral("★ ") + formatSeconds(f.allRecordings.fastestPossibleMs)
                            : kEmpty);

    // Only the presence of the value counts here, so a saving of 0 is still shown as a time. The
    // three lines below it are emptied and hidden while it is absent, leaving "--" alone in the
    // box.
    const bool savings = f.savingsMs.has_value();
    m_savingsValue->setText(savings ? formatSeconds(*f.savingsMs) : kEmpty);
    m_savingsPercent->setText(
        savings ? QStringLiteral("(%1 %)").arg(numbers::formatFixed(f.savingsPercent, 1)) : QString());
    m_savingsMoney->setText(savings ? numbers::formatMoney(f.savingsPerCycle) : QString());
    m_savingsAnnual->setText(savings ? numbers::formatMoney(f.savingsPerYear) + perYear : QString());
    for (QLabel* l : {m_savingsPercent, m_savingsMoney, m_savingsAnnual})
        l->setVisible(savings);

    // The decision is left to SummaryFigures; when it says no, only "--" shows and the annual line
    // hides.
    const bool cost = f.showsProcessCost();
    m_costValue->setText(cost ? numbers::formatMoney(f.costPerCycle) : kEmpty);
    m_costAnnual->setText(cost ? numbers::formatMoney(f.annualProcessCost) + perYear : QString());
    m_costAnnual->setVisible(cost);
}

// The getters return label text as displayed, translated and formatted, not the numbers.
QString SummaryBoxes::allRecordingsSavingsText() const {
    return m_allCaption->text();
}
QString SummaryBoxes::allRecordingsFastestText() const {
    return m_allValue->text();
}
QString SummaryBoxes::savingsText() const {
    return m_savingsValue->text();
}
QString SummaryBoxes::savingsPercentText() const {
    return m_savingsPercent->text();
}
QString SummaryBoxes::savingsMoneyText() const {
    return m_savingsMoney->text();
}
QString SummaryBoxes::savingsAnnualText() const {
    return m_savingsAnnual->text();
}
QString SummaryBoxes::processCostText() const {
    return m_costValue->text();
}
QString SummaryBoxes::processAnnualText() const {
    return m_costAnnual->text();
}

// Changing direction re-lays out the inner widget; the guard skips that when nothing changes.
void SummaryBoxes::setStacked(bool stacked) {
    if (stacked == m_stacked)
        return;
    m_stacked = stacked;
    m_layout->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

// Taken from the inner widget, since this widget has no layout of its own to size it.
QSize SummaryBoxes::sizeHint() const {
    return m_inner->sizeHint();
}

QSize SummaryBoxes::minimumSizeHint() const {
    return m_inner->minimumSizeHint();
}

// Answers for the direction set at the moment; the switch itself happens only in resizeEvent.
int SummaryBoxes::heightForWidth(int width) const {
    return m_layout->totalHeightForWidth(width);
}

// Direction first, then geometry, so the inner widget is laid out once, in the new direction.
void SummaryBoxes::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    setStacked(event->size().width() < kStackBelowWidth);
    m_inner->setGeometry(rect());
}

bool SummaryBoxes::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) {
        // The inner widget asks for a new layout: tell the page only when our own size must change.
        // The height is what the page's column depends on; widths follow the page.
        if (heightForWidth(width()) != height())
            updateGeometry();
        // Reapplied so the inner widget takes its new layout at the current size even when no
        // resize follows.
        m_inner->setGeometry(rect());
    }
    return QWidget::event(event);
}

} // namespace taktora

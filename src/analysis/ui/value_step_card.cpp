/*
 * Shows one step as a card: its number and name, its average time and a chip per value category,
 * with the stored category checked. setStep updates only what changed and relabels the chips when
 * the position, category or step id changes. A chip click emits chosen with the step id and
 * category and leaves the checked state to the next setStep.
 */
#include "analysis/ui/value_step_card.h"

#include "analysis/ui/chip_button.h"
#include "analysis/ui/plain_label.h"
#include "analysis/value_summary.h"
#include "app/flow_layout.h"
#include "app/services.h"
#include "recording/duration_format.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace taktora::analysis {

ValueStepCard::ValueStepCard(ShellServices& services, QWidget* parent)
    : QFrame(parent), m_services(services) {
    setObjectName(QStringLiteral("analysisStepCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(8);
    auto* top = new QHBoxLayout;
    m_name = plainLabel(this, "stepName");
    m_name->setMinimumWidth(40);
    // An ignored horizontal size policy with a 40 px minimum keeps a long name from widening the
    // card.
    m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_time = plainLabel(this, "muted");
    top->addWidget(m_name, 1);
    top->addWidget(m_time);
    layout->addLayout(top);
    auto* chips = new QWidget(this);
    auto* flow = new FlowLayout(chips);
    for (int c = 0; c < 3; ++c) {
        auto* chip = new ChipButton(valueCategories()[std::size_t(c)].color, chips);
        chip->setObjectName(QStringLiteral("valueToggle_") +
                            QString::fromLatin1(valueCategories()[std::size_t(c)].key));
        flow->addWidget(chip);
        // Clicking toggles the chip, so its checked state is reset to match m_category; with no
        // stored category, the chip ends unchecked.
        connect(chip, &ChipButton::clicked, this, [this, chip, c] {
            // The click is only a request: the button shows what the store holds.
            chip->setChecked(m_category == c);
            Q_EMIT chosen(m_stepId, c);
        });
        m_buttons[std::size_t(c)] = chip;
    }
    layout->addWidget(chips);
}

void ValueStepCard::setStep(const Step& step, int position) {
    const auto category = valueCategoryIndex(step.valueCategory);
    const QString title = QStringLiteral("%1. ").arg(position + 1) + step.name;
    // Compared before the members are overwritten, because these three feed the chips' accessible
    // names.
    const bool relabel = position != m_position || category != m_category || step.id != m_stepId;
    m_stepId = step.id;
    m_position = position;
    m_category = category;
    if (title != m_title) {
        m_title = title;
        m_name->setText(title);
        m_name->setToolTip(step.name);
    }
    const double avg = stepAverageMs(step);
    // A step with no positive average shows no time and hides the label.
    const QString time = avg > 0 ? formatSeconds(avg) : QString();
    if (m_time->text() != time) {
        m_time->setText(time);
        m_time->setVisible(avg > 0);
    }
    // setChecked is called only on chips whose state differs: category 1 checks chip 1 and clears
    // chips 0 and 2.
    for (int c = 0; c < 3; ++c)
        if (m_buttons[std::size_t(c)]->isChecked() != (category == c))
            m_buttons[std::size_t(c)]->setChecked(category == c);
    if (relabel)
        retranslate();
}

void ValueStepCard::retranslate() {
    const Texts tr(m_services, QStringLiteral("session"));
    for (int c = 0; c < 3; ++c) {
        const QString label = tr(valueCategories()[std::size_t(c)].labelKey);
        ChipButton* chip = m_buttons[std::size_t(c)];
        chip->setText(label);
        chip->setAccessibleName(
            tr(m_category == c ? "value.removeFor" : "value.markFor",
               {{QStringLiteral("label"), label}, {QStringLiteral("nr"), m_position + 1}}));
    }
}

} // namespace taktora::analysis

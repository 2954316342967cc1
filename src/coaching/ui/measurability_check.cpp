/*
 * Builds one prompt and a wrapping row of checkable buttons for each row from
 * coaching::measurabilityRows, with a badge for the level the answers give. A button only emits
 * chosen(field, value) and stores nothing. showAnswers re-checks the buttons from the answers
 * passed in and keeps them in m_shown, so retranslate can redraw the badge. Each Choice keeps both
 * translation keys, so texts can be read again in another language.
 */
#include "coaching/ui/measurability_check.h"

#include "app/flow_layout.h"
#include "app/services.h"
#include "recording/ui/session_style.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace taktora {

using coaching::MeasurabilityLevel;

// None maps to an empty property and hides the badge. The restyle runs only when the property
// really changes.
void showLevelBadge(QLabel* badge, MeasurabilityLevel level, const QString& text) {
    const char* name = level == MeasurabilityLevel::Green    ? "green"
                       : level == MeasurabilityLevel::Yellow ? "yellow"
                       : level == MeasurabilityLevel::Red    ? "red"
                                                             : "";
    badge->setText(text);
    badge->setVisible(level != MeasurabilityLevel::None);
    if (badge->property("level").toString() != QLatin1String(name)) {
        badge->setProperty("level", QString::fromLatin1(name));
        badge->style()->unpolish(badge);
        badge->style()->polish(badge);
    }
}

MeasurabilityCheck::MeasurabilityCheck(ShellServices& services, QWidget* parent)
    : QFrame(parent), m_services(services) {
    setObjectName(QStringLiteral("measurabilityCheck"));
    m_title = textLabel(this, "heading");
    m_badge = textLabel(this, "badge", false);
    m_badge->setObjectName(QStringLiteral("levelBadge"));
    auto* head = new QHBoxLayout;
    head->setContentsMargins(0, 0, 0, 0);
    head->addWidget(m_title, 1);
    head->addWidget(m_badge, 0, Qt::AlignVCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 16);
    layout->setSpacing(6);
    layout->addLayout(head);
    for (const coaching::MeasurabilityRow& row : coaching::measurabilityRows()) {
        QLabel* prompt = textLabel(this, "body");
        layout->addSpacing(4);
        layout->addWidget(prompt);
        m_prompts.emplace_back(prompt, row.promptKey);
        auto* holder = new QWidget(this);
        auto* flow = new FlowLayout(holder, 6, 6);
        for (const auto& [value, labelKey] : row.choices) {
            auto* b = new QPushButton(holder);
            b->setObjectName(QStringLiteral("choiceButton"));
            b->setCheckable(true);
            b->setCursor(Qt::PointingHandCursor);
            const coaching::MeasurabilityField field = row.field;
            connect(b, &QPushButton::clicked, this, [this, b, field, value = value] {
                // Pressing the chosen value again keeps it.
                b->setChecked(true);
                Q_EMIT chosen(field, value);
            });
            flow->addWidget(b);
            m_choices.push_back({row.field, value, labelKey, row.promptKey, b});
        }
        layout->addWidget(holder);
    }
    retranslate();
}

QPushButton* MeasurabilityCheck::choice(coaching::MeasurabilityField field, const QString& value) const {
    for (const Choice& c : m_choices)
        if (c.field == field && c.value == value)
            return c.button;
    return nullptr;
}

void MeasurabilityCheck::showAnswers(const Measurability& answers) {
    m_shown = answers;
    for (const Choice& c : m_choices)
        c.button->setChecked(coaching::fieldOf(answers, c.field) == c.value);
    const MeasurabilityLevel level = coaching::measurabilityLevel(answers);
    const Texts tr(m_services, QStringLiteral("coaching"));
    // None also falls back to the red key here, but showLevelBadge hides the badge for None.
    const char* key = level == MeasurabilityLevel::Green    ? "page.measGreen"
                      : level == MeasurabilityLevel::Yellow ? "page.measYellow"
                                                            : "page.measRed";
    showLevelBadge(m_badge, level, tr(key));
}

void MeasurabilityCheck::retranslate() {
    const Texts tr(m_services, QStringLiteral("coaching"));
    m_title->setText(tr("page.measurabilityCheck"));
    for (const auto& [label, key] : m_prompts)
        label->setText(tr(key));
    for (const Choice& c : m_choices) {
        c.button->setText(tr(c.labelKey));
        c.button->setAccessibleName(c.button->text());
        // "Yes" alone does not say what it answers.
        c.button->setAccessibleDescription(tr(c.promptKey));
    }
    // Redraws the badge text in the new language from the last answers shown.
    showAnswers(m_shown);
}

} // namespace taktora

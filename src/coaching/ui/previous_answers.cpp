/*
 * Builds and fills the summary of earlier answers: a heading and measurability badge above one
 * flat button per question, each emitting questionChosen with its 1-based number. showAnswers
 * hides the whole widget for an all-blank form. Otherwise it stores one line of text per answered
 * question in m_lines and shows only those buttons. elide then cuts each stored line to the
 * current width, and resizeEvent reruns it so the cut follows resizing.
 */
#include "coaching/ui/previous_answers.h"

#include "app/services.h"
#include "coaching/question_guide.h"
#include "coaching/ui/measurability_check.h"
#include "recording/ui/session_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace taktora {

using coaching::MeasurabilityLevel;

PreviousAnswers::PreviousAnswers(ShellServices& services, QWidget* parent)
    : QWidget(parent), m_services(services) {
    m_title = textLabel(this, "heading", false);
    m_badge = textLabel(this, "badge", false);
    m_badge->setObjectName(QStringLiteral("levelBadge"));
    auto* head = new QHBoxLayout;
    head->setContentsMargins(0, 0, 0, 0);
    head->addWidget(m_title, 1);
    head->addWidget(m_badge);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addLayout(head);
    for (int i = 0; i < kQuestionCount; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("previousAnswer"));
        b->setCursor(Qt::PointingHandCursor);
        // Ignored width lets a button shrink below its text; elide does the cutting instead.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        connect(b, &QPushButton::clicked, this, [this, i] { Q_EMIT questionChosen(i + 1); });
        layout->addWidget(b);
        m_entries[size_t(i)] = b;
    }
}

void PreviousAnswers::showAnswers(const coaching::CoachingForm& form, int current) {
    setVisible(!form.allBlank());
    if (form.allBlank())
        return;
    const Texts tr(m_services, QStringLiteral("coaching"));
    m_title->setText(tr("page.previousAnswers"));
    const MeasurabilityLevel level = form.level();
    const char* key = level == MeasurabilityLevel::Green    ? "page.currentStateMeasurable"
                      : level == MeasurabilityLevel::Yellow ? "page.currentStatePartial"
                                                            : "page.currentStateNotMeasurable";
    // Before question 2 the badge gets MeasurabilityLevel::None instead of the form's level,
    // though the text is still picked from that level.
    showLevelBadge(m_badge, current >= 2 ? level : MeasurabilityLevel::None, tr(key));
    for (Question q : kQuestions) {
        const size_t i = size_t(q);
        // simplified() turns line breaks and runs of spaces into single spaces, so a multi-line
        // answer fits one button, and a whitespace-only answer counts as empty.
        const QString answer = form.answer(q).simplified();
        const QString question = tr(coaching::questionTextKey(q, "question"));
        // Question 3 answered "More output" gives "3. <question text> More output"; unanswered
        // questions store an empty line.
        m_lines[i] = answer.isEmpty()
                         ? QString()
                         : QStringLiteral("%1. %2 %3").arg(coaching::questionNumber(q)).arg(question, answer);
        m_entries[i]->setVisible(!answer.isEmpty());
        m_entries[i]->setAccessibleName(m_lines[i]);
        m_entries[i]->setToolTip(
            tr("page.goToQuestion", {{QStringLiteral("nr"), coaching::questionNumber(q)}}));
    }
    elide();
}

void PreviousAnswers::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    elide();
}

void PreviousAnswers::elide() {
    for (size_t i = 0; i < m_entries.size(); ++i) {
        QPushButton* b = m_entries[i];
        // Leaves 36 px for the button's own padding, with a floor of 40: a 200 px wide widget
        // allows 164 px, any width under 76 px allows 40.
        const int room = std::max(40, width() - 36);
        // "&" in an answer is text, not a shortcut mark.
        QString shown = b->fontMetrics().elidedText(m_lines[i], Qt::ElideRight, room);
        b->setText(shown.replace(QLatin1Char('&'), QStringLiteral("&&")));
    }
}

} // namespace taktora

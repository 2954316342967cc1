/*
 * Builds the question card and wires each child's signals to the CoachingController, directly or
 * through small lambdas that add the current question. The answer field is handled here: typed()
 * hands the text to the controller and writes back what it kept. sync reads the current card,
 * mode, form, domain and saving flag from the controller and sets every text, visibility and the
 * keyboard focus from them. sync is public and is not called from this file; apart from typed
 * refreshing the answer and counter, the card shows controller changes only when sync runs.
 * m_shownQuestion remembers the last card drawn, so focus is moved only when the card changes.
 */
#include "coaching/ui/question_card.h"

#include "app/services.h"
#include "coaching/coaching_controller.h"
#include "coaching/question_guide.h"
#include "coaching/ui/guiding_questions.h"
#include "coaching/ui/measurability_check.h"
#include "coaching/ui/metric_block.h"
#include "coaching/ui/question_progress.h"
#include "recording/ui/session_style.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

namespace taktora {

using coaching::CoachingMode;

namespace {
const QString kNs = QStringLiteral("coaching");
constexpr int kAnswerLines = 5;
} // namespace

QuestionCard::QuestionCard(ShellServices& services, coaching::CoachingController& controller, QWidget* parent)
    : QFrame(parent), m_services(services), m_controller(controller) {
    setObjectName(QStringLiteral("coachingCard"));
    m_progress = new QuestionProgress(services, this);
    connect(m_progress, &QuestionProgress::questionChosen, &m_controller,
            &coaching::CoachingController::goTo);
    m_number = textLabel(this, "accent");
    m_question = textLabel(this, "cardTitle");
    m_subtext = textLabel(this, "muted");

    m_answer = new QPlainTextEdit(this);
    m_answer->setObjectName(QStringLiteral("answerEdit"));
    m_answer->setTabChangesFocus(true);
    // Five line spacings plus 18 px of frame, e.g. 17 px spacing gives 103 px.
    m_answer->setFixedHeight(m_answer->fontMetrics().lineSpacing() * kAnswerLines + 18);
    connect(m_answer, &QPlainTextEdit::textChanged, this, &QuestionCard::typed);
    m_counter = textLabel(this, "hint", false);
    m_counter->setAlignment(Qt::AlignRight);

    m_guides = new GuidingQuestions(services, this);
    // Looks the question up when a signal fires, not at construction, so ticks land on whichever
    // card is shown.
    auto current = [this] { return coaching::questionAt(m_controller.currentCard()); };
    connect(m_guides, &GuidingQuestions::tickToggled, this,
            [this, current](int i) { m_controller.toggleChecked(current(), i); });
    connect(m_guides, &GuidingQuestions::notApplicableToggled, this,
            [this, current](int i) { m_controller.toggleNotApplicable(current(), i); });
    connect(m_guides, &GuidingQuestions::tipToggled, &m_controller, &coaching::CoachingController::toggleTip);

    m_check = new MeasurabilityCheck(services, this);
    connect(m_check, &MeasurabilityCheck::chosen, &m_controller, &coaching::CoachingController::choose);
    m_metrics = new MetricBlock(services, this);
    connect(m_metrics, &MetricBlock::domainToggled, &m_controller,
            &coaching::CoachingController::toggleDomain);
    connect(m_metrics, &MetricBlock::kpiChanged, &m_controller, &coaching::CoachingController::setKpi);
    connect(m_metrics, &MetricBlock::customValueChanged, &m_controller,
            &coaching::CoachingController::setCustomValue);
    connect(m_metrics, &MetricBlock::customRemoved, &m_controller,
            &coaching::CoachingController::removeCustomDef);
    // Closing only on success keeps a rejected name and unit in the add row.
    connect(m_metrics, &MetricBlock::customAdded, this, [this](const QString& name, const QString& unit) {
        if (m_controller.addCustomDef(name, unit))
            m_metrics->closeAddRow();
    });

    m_back = new QPushButton(this);
    m_cancel = new QPushButton(this);
    m_next = new QPushButton(this);
    m_next->setProperty("primary", true);
    m_save = new QPushButton(this);
    m_save->setObjectName(QStringLiteral("saveRound"));
    m_save->setProperty("primary", true);
    m_restart = new QPushButton(this);
    connect(m_back, &QPushButton::clicked, &m_controller, &coaching::CoachingController::back);
    connect(m_cancel, &QPushButton::clicked, &m_controller, &coaching::CoachingController::cancel);
    connect(m_next, &QPushButton::clicked, &m_controller, &coaching::CoachingController::next);
    connect(m_save, &QPushButton::clicked, this, &QuestionCard::saveRequested);
    connect(m_restart, &QPushButton::clicked, &m_controller, &coaching::CoachingController::restart);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(m_back);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    buttons->addWidget(m_next);
    buttons->addWidget(m_save);
    buttons->addWidget(m_restart);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(22, 18, 22, 18);
    layout->setSpacing(8);
    layout->addWidget(m_progress);
    layout->addSpacing(8);
    layout->addWidget(m_number);
    layout->addWidget(m_question);
    layout->addWidget(m_subtext);
    layout->addSpacing(4);
    layout->addWidget(m_answer);
    layout->addWidget(m_counter);
    layout->addWidget(m_guides);
    layout->addWidget(m_check);
    layout->addWidget(m_metrics);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // Runs last because it also retranslates m_check and m_metrics, which must exist by then.
    retranslate();
}

void QuestionCard::typed() {
    const int number = m_controller.currentCard();
    // A card number below 1 has no question to write to, so typing there changes nothing in the
    // controller.
    if (number < 1)
        return;
    const QString text = m_answer->toPlainText();
    // The controller returns the text it actually kept, which can be shorter than what was typed.
    const QString kept = m_controller.setAnswer(coaching::questionAt(number), text);
    if (kept != text) {
        // Tags and text beyond the limit are dropped while typing.
        const int position = std::min(m_answer->textCursor().position(), int(kept.size()));
        QSignalBlocker block(m_answer);
        m_answer->setPlainText(kept);
        QTextCursor cursor = m_answer->textCursor();
        cursor.setPosition(position);
        m_answer->setTextCursor(cursor);
    }
    // Text and controller now match, so this only refreshes the counter.
    showAnswer();
}

void QuestionCard::showAnswer() {
    const int number = m_controller.currentCard();
    // A card number below 1 falls back to the first question's answer.
    const QString& answer = m_controller.form().answer(coaching::questionAt(std::max(1, number)));
    // Rewrites only on a difference, so while typing the cursor is not thrown to the end.
    if (m_answer->toPlainText() != answer) {
        QSignalBlocker block(m_answer);
        m_answer->setPlainText(answer);
        m_answer->moveCursor(QTextCursor::End);
    }
    m_counter->setText(QStringLiteral("%1/%2").arg(answer.size()).arg(kAnswerLimit));
    m_counter->setAccessibleName(
        Texts(m_services, kNs)("page.charCount", {{QStringLiteral("count"), int(answer.size())},
                                                  {QStringLiteral("limit"), kAnswerLimit}}));
}

void QuestionCard::sync() {
    // Focus is captured before anything is hidden, because hiding the focused widget moves focus
    // away.
    QWidget* const focusBefore = QApplication::focusWidget();
    const bool focusInside = focusBefore && isAncestorOf(focusBefore);
    const coaching::CoachingForm& form = m_controller.form();
    const int number = std::max(1, m_controller.currentCard());
    const Question q = coaching::questionAt(number);
    const bool live = m_controller.mode() == CoachingMode::Live;
    const Texts tr(m_services, kNs);

    // Indexed by Question value; in live mode all stay false, so no segment shows as answered.
    std::array<bool, 5> answered{};
    for (Question each : kQuestions)
        answered[size_t(each)] = !live && !form.answer(each).trimmed().isEmpty();
    const QVariantMap step{{QStringLiteral("step"), number}, {QStringLiteral("total"), kQuestionCount}};
    QString line;
    if (live)
        line = tr("page.liveProgress", step);
    else if (form.edited())
        line = tr("page.editingProgress", {{QStringLiteral("date"), form.edited()->date},
                                           {QStringLiteral("step"), number},
                                           {QStringLiteral("total"), kQuestionCount}});
    else
        line = tr("page.newProgress", step);
    // Empty in live mode, which makes QuestionProgress hide the count.
    const QString filled = live ? QString()
                                : tr("page.answered", {{QStringLiteral("filled"), form.filledCount()},
                                                       {QStringLiteral("total"), kQuestionCount}});
    m_progress->showProgress(line, filled, number, answered);

    m_number->setText(tr("page.questionNumber", {{QStringLiteral("nr"), number}}));
    m_question->setText(tr(coaching::questionTextKey(q, "question")));
    m_subtext->setText(tr(coaching::questionTextKey(q, "subtext")));
    m_answer->setPlaceholderText(tr(coaching::questionTextKey(q, "placeholder")));
    m_answer->setAccessibleName(tr("page.answerLabel", {{QStringLiteral("question"), m_question->text()}}));
    m_answer->setVisible(!live);
    m_counter->setVisible(!live);
    showAnswer();

    m_guides->showQuestions({q, live, m_controller.rhetoricHelp(), m_controller.unfoldedTip()}, form);
    m_check->setVisible(q == Question::CurrentState);
    m_check->showAnswers(form.measurability());
    m_metrics->setVisible(q == Question::Learnings);
    m_metrics->showMetrics(m_controller.domain(), m_controller.customDefs(), form);

    m_cancel->setVisible(!live);
    // On the last card Next is hidden; save takes its place in single mode, restart in live mode.
    m_next->setVisible(number < kQuestionCount);
    m_save->setVisible(!live && number == kQuestionCount);
    m_restart->setVisible(live && number == kQuestionCount);
    // Saving wins over editing: while saving the label is the saving text, then "update" for an
    // edited round, else "finish".
    m_save->setText(m_controller.isSaving() ? tr("page.savingState")
                    : form.edited()         ? tr("page.update")
                                            : tr("page.finish"));
    m_save->setAccessibleName(m_save->text());
    // Disabled during a save and for an all-blank form, so an empty round cannot be saved.
    m_save->setEnabled(!m_controller.isSaving() && !form.allBlank());

    // Compared before m_shownQuestion is updated; a sync on the same card never moves focus.
    const bool moved = number != m_shownQuestion;
    m_shownQuestion = number;
    // "Next" gives way to the save or restart button in its place: the keyboard goes there.
    if (moved && focusInside && !focusBefore->isVisible()) {
        // Live mode goes to restart, single mode to save if it is usable, else to the answer
        // field; a hidden choice falls back to Back. Example: reaching the last card with an
        // all-blank form leaves save disabled, so focus goes to the answer field.
        QWidget* successor = live                                         ? static_cast<QWidget*>(m_restart)
                             : m_save->isVisible() && m_save->isEnabled() ? static_cast<QWidget*>(m_save)
                                                                          : static_cast<QWidget*>(m_answer);
        (successor->isVisible() ? successor : m_back)->setFocus(Qt::OtherFocusReason);
    }
}

void QuestionCard::retranslate() {
    const Texts tr(m_services, kNs);
    m_back->setText(tr("page.back"));
    m_cancel->setText(tr("page.cancel"));
    m_next->setText(tr("page.next"));
    m_restart->setText(tr("page.restart"));
    // Screen readers get the same words as the buttons show.
    for (QPushButton* b : {m_back, m_cancel, m_next, m_restart})
        b->setAccessibleName(b->text());
    // The check and metric blocks hold their own fixed texts and are retranslated with the card.
    m_check->retranslate();
    m_metrics->retranslate();
}

} // namespace taktora

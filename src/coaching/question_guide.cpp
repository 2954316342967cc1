/*
 * Turns a Question, together with tip, line or index numbers, into catalog keys and counts for the
 * coaching texts. Question texts and guiding questions use the question's index from 0, while
 * hints and tips are keyed by questionKey. kRhetoricLines gives the number of rhetoric lines for
 * each tip of each question.
 */
#include "coaching/question_guide.h"

#include "store/reflection_codec.h"

#include <algorithm>

namespace taktora::coaching {

namespace {
// Rhetoric suggestions per tip, by question.
constexpr int kRhetoricLines[kQuestionCount][kTipCount] = {
    {4, 4, 3, 3, 4}, {3, 4, 3, 4, 3}, {4, 4, 3, 4, 3}, {3, 4, 3, 4, 3}, {3, 3, 4, 4, 3}};

int indexOf(Question q) {
    return int(q);
}
} // namespace

int questionNumber(Question q) {
    return indexOf(q) + 1;
}

Question questionAt(int number) {
    // Out-of-range numbers are clamped, so 0 gives the first question and 9 gives the last; the
    // result is the kQuestions entry at number minus one.
    return kQuestions[size_t(std::clamp(number, 1, kQuestionCount) - 1)];
}

int guidingQuestionCount(Question q) {
    return q == Question::TargetState || q == Question::CurrentState ? 5 : 4;
}

int rhetoricLineCount(Question q, int tip) {
    // A tip outside 0 to kTipCount-1 reports no lines instead of reading past the table.
    if (tip < 0 || tip >= kTipCount)
        return 0;
    return kRhetoricLines[indexOf(q)][tip];
}

QString questionTextKey(Question q, const char* part) {
    // For example, the second question with "subtext" gives "questions.1.subtext".
    return QStringLiteral("questions.%1.%2").arg(indexOf(q)).arg(QLatin1String(part));
}

QString guidingQuestionKey(Question q, int index) {
    return QStringLiteral("questions.%1.subQuestions.%2").arg(indexOf(q)).arg(index);
}

QString hintKey(Question q, int index) {
    return QStringLiteral("subQHints.%1.%2").arg(questionKey(q)).arg(index);
}

QString tipTeaserKey(Question q, int tip) {
    return QStringLiteral("coachTips.%1.%2.teaser").arg(questionKey(q)).arg(tip);
}

QString rhetoricKey(Question q, int tip, int line) {
    return QStringLiteral("coachTips.%1.%2.rhetoric.%3").arg(questionKey(q)).arg(tip).arg(line);
}

} // namespace taktora::coaching

#pragma once
#include "store/reflection.h"

#include <QString>

namespace taktora::coaching {

// Catalog keys and sizes of the coaching texts: each question has a text, a
// subtext and a placeholder, guiding questions with a hint each, and five
// coaching tips, each a teaser with rhetoric suggestions. Tip j belongs to
// guiding question j.

inline constexpr int kTipCount = 5;

int questionNumber(Question q);  // 1 to 5
Question questionAt(int number); // 1 to 5
int guidingQuestionCount(Question q);
int rhetoricLineCount(Question q, int tip);

// "questions.0.question", "questions.0.subtext", "questions.0.placeholder".
QString questionTextKey(Question q, const char* part);
QString guidingQuestionKey(Question q, int index);
QString hintKey(Question q, int index);
QString tipTeaserKey(Question q, int tip);
QString rhetoricKey(Question q, int tip, int line);

} // namespace taktora::coaching

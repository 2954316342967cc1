#pragma once
#include <QString>

namespace taktora {

inline constexpr int kDefaultTextLimit = 200;

// Removes every run from "<" to the next ">", trims surrounding white space and
// keeps at most `limit` characters.
QString cleanText(const QString& text, int limit = kDefaultTextLimit);
// The same without trimming: for fields stored while the user is still typing.
QString cleanTypingText(const QString& text, int limit = kDefaultTextLimit);
// Moves `value` into [minimum, maximum]; a value that is not finite becomes the minimum.
double clampNumber(double value, double minimum, double maximum);

} // namespace taktora

/*
 * Cleans text from the user before it is stored. It removes tag-like runs, trims white space when
 * asked and cuts to a length limit without splitting a surrogate pair. clampNumber forces a figure
 * into a range.
 */
#include "store/text_clean.h"

#include <cmath>

namespace taktora {
namespace {

QString stripTags(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Only a '<' with a later '>' starts a run to drop: "a<b>c" becomes "ac", while "3 < 4"
        // stays as it is.
        if (text[i] == u'<') {
            const qsizetype close = text.indexOf(u'>', i + 1);
            if (close >= 0) {
                i = close;
                continue;
            }
        }
        out.append(text[i]);
    }
    return out;
}

// Cuts to `limit` UTF-16 units without leaving half of a surrogate pair behind.
QString cut(QString text, int limit) {
    // A negative limit means no cut.
    if (limit < 0 || text.size() <= limit)
        return text;
    qsizetype n = limit;
    // Example: with limit 3 and a high surrogate at index 2, the text is cut to 2 units, one fewer
    // than the limit.
    if (n > 0 && text[n - 1].isHighSurrogate())
        --n;
    text.truncate(n);
    return text;
}

} // namespace

QString cleanText(const QString& text, int limit) {
    // Tags are stripped before trimming, so " <b> x" becomes " x" and then "x".
    return cut(stripTags(text).trimmed(), limit);
}

QString cleanTypingText(const QString& text, int limit) {
    return cut(stripTags(text), limit);
}

double clampNumber(double value, double minimum, double maximum) {
    // NaN and both infinities give the minimum, even +infinity.
    if (!std::isfinite(value))
        return minimum;
    if (value < minimum)
        return minimum;
    if (value > maximum)
        return maximum;
    return value;
}

} // namespace taktora

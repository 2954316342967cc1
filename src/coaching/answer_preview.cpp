#include "coaching/answer_preview.h"

namespace taktora::coaching {

QString previewLine(const QString& answer, int limit) {
    QString line = answer.trimmed();
    const qsizetype end = line.indexOf(QLatin1Char('\n'));
    if (end >= 0)
        line = line.left(end).trimmed();
    if (line.size() <= limit)
        return line;
    qsizetype n = limit;
    if (n > 0 && line[n - 1].isHighSurrogate())
        --n;
    return line.left(n) + QStringLiteral("...");
}

} // namespace taktora::coaching

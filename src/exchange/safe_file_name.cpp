/*
 * Builds a portable file name by replacing forbidden characters, cutting the name to 200
 * characters, trimming trailing dots and blanks, and prefixing reserved device names, in that
 * order.
 */
#include "exchange/safe_file_name.h"

#include <QRegularExpression>

namespace taktora::exchange {
namespace {

constexpr qsizetype kMaxLength = 200;

bool isForbidden(QChar c) {
    static const QString forbidden = QStringLiteral("<>:\"/\\|?*");
    // Control characters below 0x20 and DEL are replaced along with the listed punctuation.
    return c.unicode() < 0x20 || c.unicode() == 0x7f || forbidden.contains(c);
}

// Windows refuses these names with any extension ("nul.json" too).
bool isReservedDeviceName(const QString& name) {
    static const QRegularExpression reserved(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])$"),
                                             QRegularExpression::CaseInsensitiveOption);
    // Only the part before the first dot, trimmed, is tested, so "nul.json" and "con .txt" both
    // match.
    const QString stem = name.section(QLatin1Char('.'), 0, 0).trimmed();
    return reserved.match(stem).hasMatch();
}

QString withoutTrailingDotsAndBlanks(QString name) {
    while (!name.isEmpty() && (name.back() == QLatin1Char('.') || name.back().isSpace()))
        name.chop(1);
    return name;
}

// Cuts the stem so that the whole name fits, keeping a short extension.
QString cutToLength(const QString& name) {
    if (name.size() <= kMaxLength)
        return name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The extension is kept only when the dot is not the first character and the extension is at
    // most 16 characters with the dot. A 250-character name ending in .json becomes 195 characters
    // plus .json.
    const QString ext = (dot > 0 && name.size() - dot <= 16) ? name.mid(dot) : QString();
    QString stem = name.left(kMaxLength - ext.size());
    // A cut ending on a high surrogate would split a pair, so that half is dropped.
    if (!stem.isEmpty() && stem.back().isHighSurrogate())
        stem.chop(1);
    return stem + ext;
}

} // namespace

QString safeFileName(const QString& proposed) {
    QString name;
    name.reserve(proposed.size());
    for (const QChar c : proposed)
        name.append(isForbidden(c) ? QLatin1Char('_') : c);
    // Trimming after the cut removes dots or blanks the cut may leave at the end; "." and ".."
    // become empty here and end as "_".
    name = withoutTrailingDotsAndBlanks(cutToLength(name));
    if (name.isEmpty())
        return QStringLiteral("_");
    // A reserved name such as "nul.json" becomes "_nul.json".
    if (isReservedDeviceName(name))
        name.prepend(QLatin1Char('_'));
    return name;
}

} // namespace taktora::exchange

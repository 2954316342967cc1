#pragma once
// What a gallery shows: German and English at 1280 and 600 px, unless
// GALLERY_LANGUAGES (e.g. "ja,th,zh-TW") or GALLERY_WIDTHS (e.g. "800")
// name others, to look at other scripts or one width.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace taktora::test {

inline QStringList galleryLanguages() {
    const QString named = QString::fromLocal8Bit(qgetenv("GALLERY_LANGUAGES"));
    return named.isEmpty() ? QStringList{QStringLiteral("de"), QStringLiteral("en")}
                           : named.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

inline std::vector<int> galleryWidths() {
    std::vector<int> widths;
    for (const QString& w :
         QString::fromLocal8Bit(qgetenv("GALLERY_WIDTHS")).split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const int px = w.trimmed().toInt(); px > 0)
            widths.push_back(px);
    return widths.empty() ? std::vector<int>{1280, 600} : widths;
}

} // namespace taktora::test

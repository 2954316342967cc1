/*
 * Reads CSV bytes into a SheetBook holding one sheet. readCsv decodes the bytes with decodeText
 * and picks the delimiter with csvDelimiter from up to ten lines. It then scans the text one
 * character at a time and hands each finished field to a SheetFiller, which applies the row,
 * column and cell limits. fieldValue decides for each field whether it becomes a number or stays
 * text, and isDecimal makes sure only a wholly numeric field converts. Row and column counters
 * advance even for empty fields, so a missing cell leaves a gap instead of shifting later cells.
 */
#include "exchange/csv_reader.h"

#include "exchange/sheet_filler.h"

#include <array>
#include <cmath>
#include <QStringDecoder>

namespace taktora::exchange {
namespace {

// Windows-1252 where it differs from Latin-1 (0x80..0x9F); 0 where it leaves a gap.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The BOM is stripped first and strict UTF-8 is tried. On any decoding error the whole buffer is
// read again with one character per byte, which is why the text is resized to the byte count.
QString decodeText(const QByteArray& bytes) {
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    // Stateless, so a sequence cut off at the end counts as an error instead of being held for a
    // later call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(view);
    if (!utf8.hasError())
        return text;
    text.resize(view.size());
    for (qsizetype i = 0; i < view.size(); ++i) {
        const auto byte = static_cast<unsigned char>(view[i]);
        // Only bytes 0x80 to 0x9F use the table; byte 0x85, for example, reads entry 5. A 0 entry
        // or any other byte keeps the byte value as its code point.
        const char16_t high = byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : 0;
        text[i] = QChar(high ? high : char16_t(byte));
    }
    return text;
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// "12", "-4.5", ".5", "1e3"; with a comma as decimal point "47,5" instead.
bool isDecimal(QStringView text, QChar point) {
    // An optional sign, then digits, an optional point and more digits; "5." and ".5" pass, and
    // trailing text of any kind fails.
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i)
        ++digits;
    if (i < text.size() && text[i] == point) {
        for (++i; i < text.size() && isDigit(text[i]); ++i)
            ++digits;
    }
    // A sign or point without any digit, such as "-" or ".", is not a number.
    if (digits == 0)
        return false;
    // An exponent is only accepted with "." as point, so "1e3" passes but "1,5e3" does not; "1e"
    // fails.
    if (point == u'.' && i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        const qsizetype exponentStart = i;
        for (; i < text.size() && isDigit(text[i]); ++i) {
        }
        if (i == exponentStart)
            return false;
    }
    return i == text.size();
}

SheetValue fieldValue(const QString& field, QChar delimiter) {
    // The trimmed text is only used for the tests; a text is returned untrimmed, so its
    // surrounding spaces are kept.
    const QString trimmed = field.trimmed();
    bool ok = false;
    // "." is tried first, so "1.5" is a number with any delimiter.
    if (isDecimal(trimmed, u'.')) {
        const double number = trimmed.toDouble(&ok);
        // Values that overflow to infinity stay text.
        if (ok && std::isfinite(number))
            return number;
    } else if (delimiter == u';' && isDecimal(trimmed, u',')) {
        QString withPoint = trimmed;
        withPoint.replace(u',', u'.');
        const double number = withPoint.toDouble(&ok);
        if (ok && std::isfinite(number))
            return number;
    }
    return field;
}

} // namespace

QChar csvDelimiter(QStringView text) {
    // Counted by lines that hold it rather than by occurrences: decimal
    // commas may outnumber the semicolons between fields, but not the lines.
    constexpr std::array<char16_t, 3> candidates = {u';', u'\t', u','}; // ties go to the first
    constexpr int kLinesLooked = 10;
    std::array<int, 3> lines{};
    std::array<bool, 3> inLine{};
    // Quotes toggle the state, so a doubled quote leaves it unchanged. A line feed inside quotes
    // does not end a line, and delimiters inside quotes are not counted.
    bool quoted = false;
    int looked = 0;
    const auto endLine = [&] {
        for (std::size_t k = 0; k < candidates.size(); ++k)
            lines[k] += inLine[k];
        inLine = {};
        ++looked;
    };
    // Scanning stops after the tenth line end.
    for (qsizetype i = 0; i < text.size() && looked < kLinesLooked; ++i) {
        const QChar c = text[i];
        if (c == u'"') {
            quoted = !quoted;
        } else if (!quoted && c == u'\n') {
            endLine();
        } else if (!quoted) {
            for (std::size_t k = 0; k < candidates.size(); ++k)
                inLine[k] = inLine[k] || c == candidates[k];
        }
    }
    // Counts the last line when it has no line feed, or the whole text when there are fewer than
    // ten line ends.
    if (looked < kLinesLooked)
        endLine();
    // A strict comparison keeps the earlier candidate on ties, so a text with no candidate at all
    // gives ";". For "a;b\n1;2,5" ";" is in two lines and "," in one, so ";" wins.
    std::size_t best = 0;
    for (std::size_t k = 1; k < candidates.size(); ++k)
        if (lines[k] > lines[best])
            best = k;
    return QChar(candidates[best]);
}

SheetBook readCsv(const QByteArray& bytes, const QString& sheetName, const SheetLimits& limits) {
    const QString text = decodeText(bytes);
    const QChar delimiter = csvDelimiter(text);
    SheetBook book;
    Sheet& sheet = book.sheets.emplace_back();
    sheet.name = sheetName;
    std::size_t budget = limits.maxCellSlots;
    SheetFiller filler(sheet, limits.rowsOf(0), limits.columnsOf(0), budget);

    std::size_t row = 0;
    std::size_t column = 0;
    QString field;
    bool wasQuoted = false;
    auto endField = [&] {
        // An empty unquoted field stores nothing but still advances the column; a quoted empty
        // field ("") stores an empty text.
        if (wasQuoted || !field.isEmpty())
            filler.put(row, column,
                       wasQuoted && field.isEmpty() ? SheetValue(QString()) : fieldValue(field, delimiter));
        field.clear();
        wasQuoted = false;
        ++column;
    };
    auto endRow = [&] {
        // A blank line only advances the row, which leaves a row with no cells.
        if (column > 0 || !field.isEmpty() || wasQuoted)
            endField();
        ++row;
        column = 0;
    };

    const qsizetype size = text.size();
    // Reading stops once the filler's row limit is reached.
    for (qsizetype i = 0; i < size && row < filler.maxRows(); ++i) {
        const QChar c = text[i];
        // A quote opens a quoted field only at the field's start; a quote inside unquoted text is
        // kept as an ordinary character.
        if (c == u'"' && field.isEmpty() && !wasQuoted) {
            // A quoted field: up to the lone closing quote, "" standing for one quote.
            wasQuoted = true;
            for (++i; i < size; ++i) {
                if (text[i] == u'"') {
                    if (i + 1 < size && text[i + 1] == u'"') {
                        field += u'"';
                        ++i;
                    } else {
                        // The outer loop's increment steps past the closing quote. Any characters
                        // after it, up to the delimiter, are appended to the field as plain text.
                        break;
                    }
                } else if (text[i] == u'\r' && i + 1 < size && text[i + 1] == u'\n') {
                    continue;
                } else {
                    field += text[i];
                }
            }
        } else if (c == delimiter) {
            endField();
        } else if (c == u'\n') {
            endRow();
        } else if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n') {
            continue;
        } else {
            field += c;
        }
    }
    // Flushes a last line that has no trailing line feed.
    if (row < filler.maxRows() && (column > 0 || !field.isEmpty() || wasQuoted))
        endRow();
    // Trailing rows with no cells, such as the one a final blank line leaves, are dropped.
    while (!sheet.rows.empty() && sheet.rows.back().empty())
        sheet.rows.pop_back();
    return book;
}

} // namespace taktora::exchange

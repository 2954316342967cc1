/*
 * Reads an .xlsx package in the order its relationships require. The package's root relationships
 * name the workbook part. The workbook's own relationships map each sheet's r:id to a part and
 * name the shared-strings part. Only then are the worksheets streamed. Shared strings are read
 * once into a vector that WorksheetReader indexes by number, so they are loaded before any sheet.
 * Each worksheet is read token by token through XmlPart: positions come from "r" attributes or
 * follow on from the previous cell, and values go to a SheetFiller. Counts of shared texts and
 * text runs are capped from SheetLimits, and every malformed item throws SpreadsheetReadError.
 */
#include "exchange/xlsx_reader.h"

#include "exchange/sheet_filler.h"
#include "exchange/workbook_zip.h"

#include <QHash>
#include <vector>

namespace taktora::exchange {
namespace {

using Token = QXmlStreamReader::TokenType;

[[noreturn]] void fail(const QString& why) {
    throw SpreadsheetReadError(QStringLiteral("Workbook: %1").arg(why));
}

// Gives the folder with its trailing slash, as in "xl/workbook.xml" -> "xl/"; a part at the root
// gives an empty folder.
QString folderOf(const QString& part) {
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash + 1);
}

// A relationship target relative to the folder of its source part.
QString resolvePart(const QString& folder, const QString& target) {
    // A target that starts with a slash is resolved from the package root. For example, folder
    // "xl/" with target "../docProps/app.xml" gives "docProps/app.xml". A ".." at the root is
    // dropped, so the result never climbs above the root.
    QStringList path = target.startsWith(u'/') ? QStringList() : folder.split(u'/', Qt::SkipEmptyParts);
    for (const QString& piece : target.split(u'/', Qt::SkipEmptyParts)) {
        if (piece == u"..") {
            if (!path.isEmpty())
                path.removeLast();
        } else if (piece != u".") {
            path.push_back(piece);
        }
    }
    return path.join(u'/');
}

// One relationship: its Type URI and the name of the part it resolves to.
struct Relationship {
    QString type;
    QString part;
};

// The relationships of `part` by id; none when the package has no such file.
QHash<QString, Relationship> relationshipsOf(WorkbookZip& zip, const QString& part) {
    // For example, "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". For the empty part, which
    // is the package root, slash is -1 and the result is "_rels/.rels".
    const qsizetype slash = part.lastIndexOf(u'/');
    const QString folder = folderOf(part);
    const QString relsPart =
        folder + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
    QHash<QString, Relationship> out;
    if (!zip.has(relsPart))
        return out;
    XmlPart xml(zip, relsPart);
    while (xml.next() != Token::EndDocument) {
        if (!xml.startOf(QLatin1StringView("Relationship")))
            continue;
        const QXmlStreamAttributes attributes = xml.xml().attributes();
        // External targets point outside the package, so there is no part to read for them.
        if (attributes.value(QLatin1StringView("TargetMode")) == u"External")
            continue;
        // If an Id is repeated, QHash::insert keeps the last one read.
        out.insert(attributes.value(QLatin1StringView("Id")).toString(),
                   {attributes.value(QLatin1StringView("Type")).toString(),
                    resolvePart(folder, attributes.value(QLatin1StringView("Target")).toString())});
    }
    return out;
}

// Office's escape for characters XML cannot hold: "_x000D_" is a carriage
// return, "_x005F_" a literal underscore.
QString unescapeText(QString text) {
    // Without "_x" the text cannot hold an escape, so it is returned as it is.
    if (!text.contains(QLatin1StringView("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An escape has seven characters, "_xHHHH_", and the test i + 6 < size keeps text[i + 6]
        // in range. For example, "_x000D_" gives code 13. If the four characters are not hex, the
        // underscore is copied and scanning goes on at the next character.
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            bool ok = false;
            const ushort code = QStringView(text).mid(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                out += QChar(code);
                // Together with the loop's ++i, this moves past all seven characters of the
                // escape.
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The text of a shared or inline string element just started: its plain text
// or its rich-text runs joined; phonetic guides are left out.
QString stringItemText(XmlPart& xml, std::size_t maxRuns) {
    QString text;
    std::size_t runs = 0;
    // depth starts at 1 for the item element itself, so the loop ends on the EndElement that
    // closes the item.
    int depth = 1;
    bool inText = false;
    while (depth > 0) {
        const Token token = xml.next();
        if (token == Token::StartElement) {
            const QStringView name = xml.xml().name();
            // These elements are skipped whole, so the t elements inside them never add to the
            // text.
            if (name == u"rPh" || name == u"phoneticPr") {
                xml.skipElement();
                continue;
            }
            if (name == u"r" && ++runs > maxRuns)
                fail(QStringLiteral("a text of more than %1 pieces").arg(maxRuns));
            // Only character data directly inside a t element is kept, since any other start or
            // end resets inText. Each r element counts against maxRuns as soon as it starts.
            inText = name == u"t";
            ++depth;
        } else if (token == Token::EndElement) {
            inText = false;
            --depth;
        } else if (token == Token::Characters && inText) {
            text += xml.xml().text();
        } else if (token == Token::EndDocument) {
            fail(QStringLiteral("a text ends early"));
        }
    }
    return unescapeText(std::move(text));
}

std::vector<QString> readSharedStrings(WorkbookZip& zip, const QString& part, const SheetLimits& limits) {
    std::vector<QString> strings;
    XmlPart xml(zip, part);
    while (xml.next() != Token::EndDocument) {
        if (!xml.startOf(QLatin1StringView("si")))
            continue;
        // The check runs before adding, so exactly maxSharedTexts items are accepted and one more
        // fails.
        if (strings.size() >= limits.maxSharedTexts)
            fail(QStringLiteral("more than %1 shared texts").arg(limits.maxSharedTexts));
        // A cell of type s refers to an item by its position in this vector, so the items must
        // stay in document order.
        strings.push_back(stringItemText(xml, limits.maxTextRuns));
    }
    return strings;
}

// "BC12" -> column 54 (0-based); -1 when the reference has no column letters.
long long columnOf(QStringView reference) {
    // Counts in base 26 without a zero: "A" is 1, "Z" 26, "AA" 27. For "BC" that is 2*26+3 = 55,
    // and minus one gives 54. At most four letters are read, and the first non-letter, such as a
    // row digit, stops the loop.
    long long column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && i < 4; ++i) {
        const char16_t c = reference[i].toUpper().unicode();
        if (c < u'A' || c > u'Z')
            break;
        column = column * 26 + (c - u'A' + 1);
    }
    return i == 0 ? -1 : column - 1;
}

// Streams one worksheet's cells into the filler. It tracks the current row and column, so that a
// row or cell without an "r" attribute takes the position after the previous one.
class WorksheetReader {
public:
    WorksheetReader(XmlPart& xml, SheetFiller& filler, const std::vector<QString>& shared,
                    std::size_t maxRuns)
        : m_xml(xml), m_filler(filler), m_shared(shared), m_maxRuns(maxRuns) {}

    void read() {
        long long row = -1;
        long long column = -1;
        for (Token token = m_xml.next(); token != Token::EndDocument; token = m_xml.next()) {
            if (m_xml.startOf(QLatin1StringView("row"))) {
                const QXmlStreamAttributes attributes = m_xml.xml().attributes();
                bool ok = false;
                const long long number = attributes.value(QLatin1StringView("r")).toLongLong(&ok);
                // Without a usable r, the row follows the previous one; since row starts at -1, a
                // first row without r becomes row 0.
                row = ok && number > 0 ? number - 1 : row + 1;
                // Rows come in ascending order: everything after this one is beyond the limit too.
                if (std::size_t(row) >= m_filler.maxRows())
                    return;
                // Each new row starts the column count again, so a first cell without r lands in
                // column 0.
                column = -1;
            } else if (m_xml.startOf(QLatin1StringView("c"))) {
                const QXmlStreamAttributes attributes = m_xml.xml().attributes();
                const long long at = columnOf(attributes.value(QLatin1StringView("r")));
                column = at >= 0 ? at : column + 1;
                // Cells outside the filler's limits, or cells before any row, are skipped without
                // their value being converted.
                if (row < 0 || !m_filler.holds(std::size_t(row), std::size_t(column))) {
                    m_xml.skipElement();
                    continue;
                }
                const std::optional<SheetValue> value = cellValue(attributes.value(QLatin1StringView("t")));
                if (value)
                    m_filler.put(std::size_t(row), std::size_t(column), *value);
            } else if (m_xml.endOf(QLatin1StringView("sheetData"))) {
                return;
            }
        }
    }

private:
    // Reads the cell element just started up to its end.
    std::optional<SheetValue> cellValue(QStringView type) {
        // raw keeps the text of v and inlineText the text of is. Both elements are consumed whole,
        // so the first EndElement seen here is the end of the c element.
        std::optional<QString> raw;
        std::optional<QString> inlineText;
        for (;;) {
            const Token token = m_xml.next();
            if (token == Token::EndElement)
                break;
            if (token == Token::EndDocument)
                fail(QStringLiteral("a cell ends early"));
            if (token != Token::StartElement)
                continue;
            if (m_xml.xml().name() == u"v")
                raw = m_xml.elementText();
            else if (m_xml.xml().name() == u"is")
                inlineText = stringItemText(m_xml, m_maxRuns);
            else
                m_xml.skipElement();
        }
        // An inline string takes its value only from its is element, whatever v holds. For the
        // other types, a missing v gives no value, and so does an empty one unless the type is
        // str.
        if (type == u"inlineStr")
            return inlineText ? std::optional<SheetValue>(*inlineText) : std::nullopt;
        // An error value (#DIV/0!, #N/A) stands for no value, as does a formula never calculated.
        if (!raw || type == u"e" || (raw->isEmpty() && type != u"str"))
            return std::nullopt;
        // A shared-string index must be a whole number inside the table read earlier. For example,
        // "3" with three shared texts fails, because the indexes run from 0 to 2.
        if (type == u"s") {
            bool ok = false;
            const qulonglong index = raw->trimmed().toULongLong(&ok);
            if (!ok || index >= m_shared.size())
                fail(QStringLiteral("a cell names shared text %1, which is not there").arg(*raw));
            return SheetValue(m_shared[index]);
        }
        // A formula's text result and a date stored as text are both kept as text.
        if (type == u"str" || type == u"d")
            return SheetValue(unescapeText(*raw));
        // "1", or "true" in any case, is true; any other content, "0" included, is false.
        if (type == u"b") {
            const QString flag = raw->trimmed();
            return SheetValue(flag == u"1" || flag.compare(u"true", Qt::CaseInsensitive) == 0);
        }
        // Any remaining type, n or none, must parse as a number. Only the first 40 characters of a
        // bad value go into the message.
        bool ok = false;
        const double number = raw->trimmed().toDouble(&ok);
        if (!ok)
            fail(QStringLiteral("a number cell holds \"%1\"").arg(raw->left(40)));
        return SheetValue(number);
    }

    XmlPart& m_xml;
    SheetFiller& m_filler;
    const std::vector<QString>& m_shared;
    std::size_t m_maxRuns;
};

struct SheetEntry {
    QString name;
    QString part; // empty for a chart sheet or other non-worksheet
};

std::vector<SheetEntry> readSheetList(WorkbookZip& zip, const QString& workbookPart,
                                      const QHash<QString, Relationship>& relationships) {
    std::vector<SheetEntry> sheets;
    XmlPart xml(zip, workbookPart);
    while (xml.next() != Token::EndDocument) {
        if (!xml.startOf(QLatin1StringView("sheet")))
            continue;
        QString id;
        for (const QXmlStreamAttribute& attribute : xml.xml().attributes()) {
            // r:id, whatever the prefix of the relationships namespace.
            if (attribute.name() == u"id" && !attribute.namespaceUri().isEmpty())
                id = attribute.value().toString();
        }
        // If a sheet's id has no relationship, the whole read fails.
        const auto relationship = relationships.constFind(id);
        if (relationship == relationships.cend())
            fail(QStringLiteral("sheet %1 has no part").arg(id));
        // A sheet of any other type keeps its name and its place but gets no part, so readXlsx
        // gives it an empty Sheet.
        const bool isWorksheet = relationship->type.endsWith(QLatin1StringView("/worksheet"));
        sheets.push_back({xml.xml().attributes().value(QLatin1StringView("name")).toString(),
                          isWorksheet ? relationship->part : QString()});
    }
    return sheets;
}

QString workbookPartOf(WorkbookZip& zip) {
    // The empty part names the package root, whose relationships live in _rels/.rels. The first
    // officeDocument relationship found gives the workbook part.
    for (const Relationship& relationship : relationshipsOf(zip, QString()))
        if (relationship.type.endsWith(QLatin1StringView("/officeDocument")))
            return relationship.part;
    // When the package has no such relationship, this fixed name is used instead.
    return QStringLiteral("xl/workbook.xml");
}

} // namespace

SheetBook readXlsx(const QByteArray& bytes, const SheetLimits& limits) {
    WorkbookZip zip(bytes, limits.maxInflatedBytes);
    const QString workbookPart = workbookPartOf(zip);
    const QHash<QString, Relationship> relationships = relationshipsOf(zip, workbookPart);
    const std::vector<SheetEntry> entries = readSheetList(zip, workbookPart, relationships);

    std::vector<QString> shared;
    // Without a sharedStrings relationship the table stays empty, and then any cell of type s
    // fails.
    for (const Relationship& relationship : relationships)
        if (relationship.type.endsWith(QLatin1StringView("/sharedStrings")))
            shared = readSharedStrings(zip, relationship.part, limits);

    SheetBook book;
    // One budget variable is handed to each sheet's filler in turn.
    std::size_t budget = limits.maxCellSlots;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Sheet& sheet = book.sheets.emplace_back();
        sheet.name = entries[i].name;
        // Sheets that are not worksheets still get an entry, so sheet i in the book is entry i and
        // gets limits.rowsOf(i).
        if (entries[i].part.isEmpty())
            continue;
        SheetFiller filler(sheet, limits.rowsOf(i), limits.columnsOf(i), budget);
        XmlPart xml(zip, entries[i].part);
        // The reader returns at the end of sheetData, or at the first row beyond the filler's row
        // limit.
        WorksheetReader(xml, filler, shared, limits.maxTextRuns).read();
    }
    return book;
}

} // namespace taktora::exchange

/*
 * Helpers for tests that compare workbook contents: cell shorthands, a scope guard for the program
 * language, a conversion of export sheets into the SheetBook a written file would hold, and a
 * temporary copy of the translation catalogs with extra export texts. Both guard types change the
 * global catalog singleton in their constructor and restore it in their destructor. They must
 * therefore outlive any code that reads translated text.
 */
#pragma once
#include "exchange/export_cells.h"
#include "exchange/export_sheets.h"
#include "exchange/sheet_book.h"
#include "i18n/catalog.h"
#include "i18n/catalog_text.h"
#include "store/json.h"

#include <gtest/gtest.h>
#include <map>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

namespace taktora::test {

using exchange::Sheet;
using exchange::SheetBook;
using exchange::SheetRow;
using exchange::SheetValue;
using Cell = std::optional<SheetValue>;

// Shorthands for expected cells: a number, a UTF-8 text, or no cell at all.
inline Cell num(double v) {
    return SheetValue(v);
}
inline Cell txt(const char* v) {
    return SheetValue(QString::fromUtf8(v));
}
inline const Cell none = std::nullopt;

// The program speaks `code` while this lives, English after.
struct SpokenLanguage {
    explicit SpokenLanguage(const char* code) {
        i18n::Catalog::instance().setLanguage(QString::fromLatin1(code));
    }
    ~SpokenLanguage() { i18n::Catalog::instance().setLanguage(QStringLiteral("en")); }
};

inline Sheet sheetOf(const QString& name, std::vector<SheetRow> rows) {
    return Sheet{name, std::move(rows)};
}

// The sheets as a workbook file carries them: names fitted to the format, an
// empty text is no cell (as xlsxBytes writes), and a row ends at its last cell.
inline SheetBook bookOf(const std::vector<exchange::ExportSheet>& sheets) {
    QStringList wanted;
    for (const auto& s : sheets)
        wanted.push_back(s.name);
    // Sheet names go through workbookSheetNames, so they match the file writer's names index for
    // index.
    const QStringList names = exchange::workbookSheetNames(wanted);
    SheetBook book;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        Sheet sheet{names[qsizetype(i)], {}};
        for (const exchange::ExportRow& row : sheets[i].rows) {
            SheetRow cells;
            for (const exchange::ExportCell& c : row) {
                // A number takes precedence over text, and an empty text with no number becomes no
                // cell.
                if (c.number)
                    cells.push_back(SheetValue(*c.number));
                else if (!c.text.isEmpty())
                    cells.push_back(SheetValue(c.text));
                else
                    cells.push_back(std::nullopt);
            }
            // Trailing empty cells are dropped, so a row of only empty cells ends up as an empty
            // row.
            while (!cells.empty() && !cells.back())
                cells.pop_back();
            sheet.rows.push_back(std::move(cells));
        }
        book.sheets.push_back(std::move(sheet));
    }
    return book;
}

// The program's catalogs copied to a folder, with `exportData` texts added to
// some languages; the program reads them while this lives and speaks `language`.
class TranslatedCatalogs {
public:
    TranslatedCatalogs(const std::map<QString, std::map<QString, QString>>& exportTexts,
                       const QString& language) {
        // Copies every file under the current catalog root into the temporary directory, keeping
        // relative paths. The first path segment is taken as the language code.
        const QString root = i18n::Catalog::instance().catalogRoot();
        QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString from = files.next();
            const QString relative = from.mid(root.size() + 1);
            const QString to = m_dir.filePath(relative);
            QDir().mkpath(QFileInfo(to).path());
            QFile in(from);
            QFile out(to);
            if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
                ADD_FAILURE() << "cannot copy " << relative.toStdString();
            QByteArray bytes = in.readAll();
            const QString code = relative.section(QLatin1Char('/'), 0, 0);
            const auto texts = exportTexts.find(code);
            // Only a listed language's common.json is rewritten. Each given key is set under
            // exportData, replacing any existing text, and the result is dumped with an indent of
            // 2.
            if (relative.endsWith(QStringLiteral("/common.json")) && texts != exportTexts.end()) {
                Json catalog = Json::parse(bytes.toStdString());
                for (const auto& [key, text] : texts->second)
                    catalog["exportData"][key.toStdString()] = text.toStdString();
                bytes = QByteArray::fromStdString(catalog.dump(2));
            }
            out.write(bytes);
        }
        // The current root and language are saved before switching, so the destructor can restore
        // both.
        m_root = root;
        m_language = i18n::Catalog::instance().language();
        i18n::Catalog::instance().setCatalogRoot(m_dir.path());
        i18n::Catalog::instance().setLanguage(language);
    }
    ~TranslatedCatalogs() {
        i18n::Catalog::instance().setCatalogRoot(m_root);
        i18n::Catalog::instance().setLanguage(m_language);
    }

private:
    // Holds the copied catalogs. It is removed after the destructor body has already pointed the
    // catalog back at the saved root.
    QTemporaryDir m_dir;
    QString m_root;
    QString m_language;
};

} // namespace taktora::test

/*
 * Builds an .xlsx workbook in memory by letting libxlsxwriter write a file in a temporary folder,
 * then reading that file back. xlsxBytes fits the sheet names through workbookSheetNames and adds
 * one worksheet per ExportSheet, in order. writeSheet fills each worksheet with its column widths,
 * numbers and texts. The workbook reaches the disk only on workbook_close, so the file is read
 * after that call. writeXlsxFile plugs xlsxBytes into writeSessionExport for one session, and
 * check turns library errors into Error.
 */
#include "exchange/xlsx_export.h"

#include "exchange/csv_export.h"
#include "exchange/export_sheets.h"
#include "store/error.h"

#include <QFile>
#include <QTemporaryDir>
#include <xlsxwriter.h>

namespace taktora::exchange {
namespace {

void check(lxw_error error) {
    if (error != LXW_NO_ERROR)
        throw Error(QStringLiteral("Workbook: %1").arg(QString::fromUtf8(lxw_strerror(error))));
}

// Each width is set on a one-column range, by index. A cell that has a number is written as that
// number, even when it also has text.
void writeSheet(lxw_worksheet* ws, const ExportSheet& sheet) {
    for (size_t c = 0; c < sheet.columnWidths.size(); ++c)
        check(worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), sheet.columnWidths[c], nullptr));
    // One UTF-8 buffer is reused for every text and stays alive until its write call returns.
    QByteArray utf8;
    for (size_t r = 0; r < sheet.rows.size(); ++r) {
        const ExportRow& row = sheet.rows[r];
        for (size_t c = 0; c < row.size(); ++c) {
            const ExportCell& cell = row[c];
            if (cell.number) {
                check(worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), *cell.number, nullptr));
            } else if (!cell.text.isEmpty()) { // an empty text is an absent cell in the file
                utf8 = cell.text.toUtf8();
                check(worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), utf8.constData(), nullptr));
            }
        }
    }
}

} // namespace

QByteArray xlsxBytes(const std::vector<ExportSheet>& sheets) {
    // libxlsxwriter writes to a named file only.
    QTemporaryDir dir;
    if (!dir.isValid())
        throw Error(QStringLiteral("Workbook: no temporary folder"));
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("export.xlsx")));
    QStringList wanted;
    for (const ExportSheet& sheet : sheets)
        wanted.push_back(sheet.name);
    const QStringList names = workbookSheetNames(wanted);

    // From here on wb must be closed on every path. The catch below closes it before rethrowing,
    // and the normal path closes it so that the file gets written.
    lxw_workbook* wb = workbook_new(path.constData());
    if (!wb)
        throw Error(QStringLiteral("Workbook: cannot create"));
    try {
        for (size_t i = 0; i < sheets.size(); ++i) {
            // This UTF-8 copy stays alive until workbook_add_worksheet returns.
            const QByteArray name = names[qsizetype(i)].toUtf8();
            lxw_worksheet* ws = workbook_add_worksheet(wb, name.constData());
            if (!ws)
                throw Error(QStringLiteral("Workbook: cannot add sheet %1").arg(names[qsizetype(i)]));
            writeSheet(ws, sheets[i]);
        }
    } catch (...) {
        // The result of this close is not checked, so the error that is rethrown stays the first
        // one.
        workbook_close(wb);
        throw;
    }
    // Closing is what writes the file, so an error in writing shows up here.
    check(workbook_close(wb));
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Workbook: %1").arg(file.errorString()));
    // The bytes are read while dir still exists; QTemporaryDir removes the folder and its file
    // when it goes out of scope.
    return file.readAll();
}

// Supplies only the formatting step; the session and its steps reach the lambda from
// writeSessionExport.
WrittenFile writeXlsxFile(Database& db, Id sessionId, const ExportLabels& labels) {
    return writeSessionExport(db, sessionId, QStringLiteral(".xlsx"),
                              [&db, &labels](const Session& s, const std::vector<Step>& steps) {
                                  return xlsxBytes(workbookSheets(db, s, steps, labels));
                              });
}

} // namespace taktora::exchange

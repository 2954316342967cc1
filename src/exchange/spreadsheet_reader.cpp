#include "exchange/spreadsheet_reader.h"

#include "exchange/csv_reader.h"
#include "exchange/xls_reader.h"
#include "exchange/xlsx_reader.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace taktora::exchange {
namespace {

QString baseNameOf(const QString& fileName) {
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.left(dot) : name;
}

// The legacy reader opens files by name only.
SheetBook readXlsBytes(const QByteArray& bytes, const SheetLimits& limits) {
    QTemporaryFile file;
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        throw SpreadsheetReadError(
            QStringLiteral("Legacy workbook: no temporary file (%1)").arg(file.errorString()));
    return readXls(file.fileName(), limits);
}

} // namespace

SpreadsheetKind spreadsheetKind(const QString& fileName, const QByteArray& head) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == u"xlsx" || suffix == u"xlsm")
        return SpreadsheetKind::Workbook;
    if (suffix == u"xls")
        return SpreadsheetKind::LegacyWorkbook;
    if (suffix == u"csv")
        return SpreadsheetKind::Csv;
    if (head.startsWith("PK"))
        return SpreadsheetKind::Workbook;
    if (head.startsWith("\xD0\xCF\x11\xE0"))
        return SpreadsheetKind::LegacyWorkbook;
    return SpreadsheetKind::Csv;
}

SheetBook readSpreadsheet(const QByteArray& bytes, const QString& fileName, const SheetLimits& limits) {
    if (bytes.size() > limits.maxFileBytes)
        throw SpreadsheetReadError(QStringLiteral("Spreadsheet: %1 is too large").arg(fileName));
    switch (spreadsheetKind(fileName, bytes.left(8))) {
    case SpreadsheetKind::Workbook:
        return readXlsx(bytes, limits);
    case SpreadsheetKind::LegacyWorkbook:
        return readXlsBytes(bytes, limits);
    case SpreadsheetKind::Csv:
        break;
    }
    return readCsv(bytes, baseNameOf(fileName), limits);
}

SheetBook readSpreadsheet(const QString& path, const SheetLimits& limits) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SpreadsheetReadError(QStringLiteral("Spreadsheet: %1").arg(file.errorString()));
    if (file.size() > limits.maxFileBytes)
        throw SpreadsheetReadError(QStringLiteral("Spreadsheet: %1 is too large").arg(path));
    if (spreadsheetKind(path, file.peek(8)) == SpreadsheetKind::LegacyWorkbook)
        return readXls(path, limits);
    // At most one byte past the limit: a file that grew meanwhile is still refused.
    const QByteArray bytes = file.read(limits.maxFileBytes + 1);
    return readSpreadsheet(bytes, QFileInfo(path).fileName(), limits);
}

} // namespace taktora::exchange

/*
 * Turns one stored session into a semicolon-separated text export and records exports in the audit
 * log. writeCsvFile hands csvBytes to writeSessionExport, which reads the session and its steps,
 * proposes the file name and runs the builder. csvBytes reuses the recording sheet's rows and
 * encodes each cell with csvField. noteSpreadsheetExported only writes the audit entry and is
 * called apart from building the file.
 */
#include "exchange/csv_export.h"

#include "exchange/export_sheets.h"
#include "exchange/recording_sheet.h"
#include "exchange/safe_file_name.h"
#include "i18n/catalog.h"
#include "store/audit.h"
#include "store/error.h"
#include "store/queries.h"

#include <QLocale>
#include <QRegularExpression>

namespace taktora::exchange {

// Numbers are never quoted. A text without ";", a double quote or LF passes unchanged; otherwise
// its quotes are doubled and it is wrapped, so a"b;c becomes "a""b;c".
QString csvField(const ExportCell& cell) {
    if (cell.number)
        return QString::number(*cell.number, 'f', QLocale::FloatingPointShortest);
    if (!cell.text.contains(QLatin1Char(';')) && !cell.text.contains(QLatin1Char('"')) &&
        !cell.text.contains(QLatin1Char('\n')))
        return cell.text;
    QString quoted = cell.text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray csvBytes(const Session& session, const std::vector<Step>& steps, const ExportLabels& labels) {
    const ExportSheet sheet = recordingSheet(session, steps, labels);
    // The byte order mark comes first. The sheet name takes the place of row 0, which the loop
    // below skips.
    QString text = QString(QChar(0xFEFF)) + sheet.name; // the title line is never quoted
    // For a sheet of six rows this is 4, so rows 1 to 3 are written and the last two are dropped.
    const size_t stepRowsEnd = sheet.rows.size() - 2;   // drop the empty row and the totals
    for (size_t r = 1; r < stepRowsEnd; ++r) {
        // The line feed goes before each row, so the text never ends with a line break.
        text += QLatin1Char('\n');
        const ExportRow& row = sheet.rows[r];
        for (size_t c = 0; c < row.size(); ++c) {
            if (c > 0)
                text += QLatin1Char(';');
            text += csvField(row[c]);
        }
    }
    return text.toUtf8();
}

QString exportFileName(const Session& session, const QString& extension) {
    // The static pattern is compiled once. A whitespace run becomes a single underscore: "Linie
    // 2" gives "Linie_2".
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString process = session.prozess;
    process.replace(blanks, QStringLiteral("_"));
    // safeFileName is applied to the whole name, extension included.
    return safeFileName(QStringLiteral("Taktora_") + process + QLatin1Char('_') + session.aufnahmedatum +
                        extension);
}

WrittenFile writeSessionExport(Database& db, Id sessionId, const QString& extension,
                               const SessionFileBuild& build) {
    const std::optional<Session> session = readSession(db, sessionId);
    // The missing-session error is thrown before any step is read.
    if (!session)
        throw Error(i18n::tr(QStringLiteral("export.sessionNotFound"),
                             {{QStringLiteral("id"), qlonglong(sessionId)}}));
    const std::vector<Step> steps = exportSteps(db, sessionId);
    WrittenFile file;
    file.fileName = exportFileName(*session, extension);
    // `build` gets the steps already in `nr` order from exportSteps.
    file.bytes = build(*session, steps);
    file.sessionId = sessionId;
    // Counts every step read, whether or not it has measurements.
    file.stepCount = int(steps.size());
    return file;
}

WrittenFile writeCsvFile(Database& db, Id sessionId, const ExportLabels& labels) {
    // `labels` is captured by reference; this is sound because writeSessionExport calls the lambda
    // before it returns.
    return writeSessionExport(
        db, sessionId, QStringLiteral(".csv"),
        [&labels](const Session& s, const std::vector<Step>& steps) { return csvBytes(s, steps, labels); });
}

void noteSpreadsheetExported(Database& db, Id sessionId, const char* operation, int stepCount) {
    // Logged as an "update" of the session with no previous value, carrying the operation name and
    // the step count.
    logChange(db, "session", sessionId, "update", nullptr,
              Json{{"operation", operation}, {"stepsExported", stepCount}});
}

} // namespace taktora::exchange

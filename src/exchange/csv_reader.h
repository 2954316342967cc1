#pragma once
#include "exchange/sheet_book.h"
#include "exchange/spreadsheet_reader.h"

#include <QByteArray>
#include <QString>

namespace taktora::exchange {

// Reads a CSV text as one sheet named `sheetName`. UTF-8 with or without a
// byte order mark (other bytes are read as Windows-1252, as older office
// programs write); the delimiter is ";", "," or a tab, whichever most of the
// first ten lines hold (outside quotes); quoted fields may hold doubled quotes and
// line breaks; LF or CRLF. An empty field is a missing cell, "" an empty
// text; a field that reads wholly as a decimal number is a number ("47.5",
// and with ";" also "47,5"); everything else is text as it stands.
SheetBook readCsv(const QByteArray& bytes, const QString& sheetName, const SheetLimits& limits = {});

// The delimiter readCsv chooses for `text`.
QChar csvDelimiter(QStringView text);

} // namespace taktora::exchange

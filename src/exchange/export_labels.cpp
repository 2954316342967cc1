/*
 * Resolves export labels from the translation catalog, falling back to German texts, and appends
 * header rows to sheets. text and textOr both go through the virtual lookup, which subclasses may
 * replace, and addHeader uses text for each column.
 */
#include "exchange/export_labels.h"

#include "i18n/catalog.h"

namespace taktora::exchange {
namespace {

// Replaces every {{key}} with its value: "Runde {{n}}" with n = 2 gives "Runde 2". Placeholders
// without a value stay as written.
QString fill(QString text, const QVariantMap& values) {
    for (auto it = values.begin(); it != values.end(); ++it)
        text.replace(QStringLiteral("{{") + it.key() + QStringLiteral("}}"), it.value().toString());
    return text;
}

} // namespace

QString ExportLabels::lookup(const QString& key, const QVariantMap& values) const {
    const QString path = QStringLiteral("exportData.") + key;
    const QString found = i18n::tr(path, values);
    // The catalog answers a missing key with its path.
    return found == path ? QString() : found;
}

QString ExportLabels::text(const QString& key, const QString& german, const QVariantMap& values) const {
    const QString found = lookup(key, values);
    // Values are filled into the German fall-back here; catalog texts get them from i18n::tr. An
    // empty catalog text counts as missing.
    return found.isEmpty() ? fill(german, values) : found;
}

QString ExportLabels::textOr(const QString& key, const QString& raw) const {
    const QString found = lookup(key, {});
    return found.isEmpty() ? raw : found;
}

// The header is always the front row, created when the sheet has none. Widths are appended in the
// same column order as the cells.
void addHeader(ExportSheet& sheet, std::span<const SheetColumn> columns, const ExportLabels& labels) {
    if (sheet.rows.empty())
        sheet.rows.emplace_back();
    for (const SheetColumn& column : columns) {
        sheet.rows.front().push_back(
            ExportCell::of(labels.text(QLatin1String(column.key), QString::fromUtf8(column.german))));
        sheet.columnWidths.push_back(column.width);
    }
}

} // namespace taktora::exchange

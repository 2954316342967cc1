#pragma once
#include "exchange/export_cells.h"

#include <QString>
#include <QVariantMap>
#include <span>

namespace taktora::exchange {

// Labels of the workbook and text-file exports: `exportData.*` of the common
// catalog in the current language, the German text when the catalog lacks the key.
class ExportLabels {
public:
    virtual ~ExportLabels() = default;
    // `key` without the "exportData." prefix.
    QString text(const QString& key, const QString& german, const QVariantMap& values = {}) const;
    // A suffixed key ("category_" + value); `raw` when the catalog lacks it.
    QString textOr(const QString& key, const QString& raw) const;

protected:
    // The catalog's text, or nothing when the key is missing.
    virtual QString lookup(const QString& key, const QVariantMap& values) const;
};

// A column of a sheet with a header row: its label key (without "exportData."),
// the German fall-back and its width in characters.
struct SheetColumn {
    const char* key;
    const char* german;
    double width;
};

// Appends the header cells and the widths of `columns` to `sheet`.
void addHeader(ExportSheet& sheet, std::span<const SheetColumn> columns, const ExportLabels& labels);

} // namespace taktora::exchange

#pragma once
#include <QString>
#include <QVariantMap>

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

} // namespace taktora::exchange

#pragma once
#include <memory>
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariantMap>

namespace taktora::i18n {

using FlatCatalog = QHash<QString, QString>;

// Parses one catalog file and flattens its tree into dot paths
// ("faq.0.question"); arrays are numbered like objects. Leaves that are not
// texts are skipped. Returns false (and leaves `out` empty) on bad JSON or a
// root that is not an object.
bool flattenCatalog(const QByteArray& json, FlatCatalog& out);

// Replaces every {{name}} (blanks inside the braces allowed) whose name is in
// `values`; unknown placeholders stay as written. No escaping.
QString fillPlaceholders(const QString& text, const QVariantMap& values);

// CLDR plural categories of one language, as ICU knows them.
class PluralRules {
public:
    explicit PluralRules(const QString& languageCode);
    ~PluralRules();
    PluralRules(const PluralRules&) = delete;
    PluralRules& operator=(const PluralRules&) = delete;

    // "zero", "one", "two", "few", "many" or "other".
    QString category(double n) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace taktora::i18n

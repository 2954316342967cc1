#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace taktora {
class Preferences;
}

namespace taktora::i18n {

struct Language {
    QString code;
    QString nativeName;
    QString englishName;
};

// The 33 languages in the order the picker lists them.
const std::vector<Language>& languages();

// First of `stored`, then the system's preferred UI languages, that names a
// listed language ("de-AT" -> "de", "zh-TW" exactly); "en" when none does.
QString chooseStartLanguage(const std::optional<QString>& stored, const QStringList& systemUiLanguages);

// Catalog service: namespaces, "ns:key" prefixes, {{name}} placeholders,
// CLDR plural suffixes chosen by the value "count", the "_admin" context and
// the fall-back chain (zh-TW -> zh -> en; others -> en; else the key path).
class Catalog : public QObject {
    Q_OBJECT
public:
    static Catalog& instance();

    // Chooses the starting language from `prefs` and the system, and writes it back.
    void start(Preferences& prefs);
    // Switches language, loading its catalogs on first use, and stores it in `prefs` when given.
    void setLanguage(const QString& code, Preferences* prefs = nullptr);
    QString language() const;

    // `key` may carry a namespace prefix ("session:form.processRequired"); else `ns` applies.
    // `context` "admin" prefers the key's "_admin" variant.
    QString t(const QString& key, const QVariantMap& values = {}, const QString& ns = QStringLiteral("common"),
              const QString& context = {}) const;

Q_SIGNALS:
    void languageChanged(const QString& code);
};

// Shorthand for Catalog::instance().t(...).
QString tr(const QString& key, const QVariantMap& values = {}, const QString& ns = QStringLiteral("common"),
           const QString& context = {});

} // namespace taktora::i18n

#pragma once
#include <memory>
#include <optional>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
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

// The listed code a language tag stands for: "de_AT"/"de-AT" -> "de",
// "zh-TW", "zh-Hant", "zh-HK" -> "zh-TW", "zh-CN" -> "zh"; empty when none.
QString matchLanguage(const QString& tag);

// First of `stored`, then the system's preferred UI languages, that names a
// listed language ("de-AT" -> "de", "zh-TW" exactly); "en" when none does.
QString chooseStartLanguage(const std::optional<QString>& stored, const QStringList& systemUiLanguages);

// Catalog service: namespaces, "ns:key" prefixes, {{name}} placeholders,
// CLDR plural suffixes chosen by the value "count", the "_admin" context and
// the fall-back chain (zh-TW -> zh -> en; others -> en; else the key path).
//
// Lookup order. The languages of the chain are tried one after another, and
// within one language these keys, first hit wins (<cat> is that language's
// plural category of "count", <ctx> the context):
//   key_<ctx>_<cat>, key_<ctx>_other, key_<ctx>, key_<cat>, key_other, key
// Without "count" the plural forms are skipped, without a context the
// context forms. So a language's own text always beats a fall-back language's
// more specific one, and the domain wording beats the plural form.
class Catalog : public QObject {
    Q_OBJECT
public:
    // Catalogs are read from `<root>/<code>/<namespace>.json`; the program's
    // instance reads the compiled-in ":/locales". German and English load now.
    explicit Catalog(const QString& root = QStringLiteral(":/locales"), QObject* parent = nullptr);
    ~Catalog() override;

    static Catalog& instance();

    // The eight namespaces, "common" first.
    static const QStringList& namespaces();

    // Drops every loaded catalog and reads German, English and the current
    // language afresh from `root`.
    void setCatalogRoot(const QString& root);
    QString catalogRoot() const;

    // Chooses the starting language from `prefs` and the system, and writes it back.
    void start(Preferences& prefs);
    // Switches language, loading its catalogs on first use, and stores it in `prefs` when given.
    // A code that is not listed is matched like a system language ("de-AT" -> "de").
    void setLanguage(const QString& code, Preferences* prefs = nullptr);
    QString language() const;
    // Whether the catalogs of `code` have been read (or tried: a missing file counts).
    bool isLoaded(const QString& code) const;

    // `key` may carry a namespace prefix ("session:form.processRequired"); else `ns` applies.
    // `context` "admin" prefers the key's "_admin" variant.
    QString t(const QString& key, const QVariantMap& values = {},
              const QString& ns = QStringLiteral("common"), const QString& context = {}) const;

Q_SIGNALS:
    void languageChanged(const QString& code);

private:
    struct Data;
    void load(const QString& code);
    void rebuildChain();
    std::unique_ptr<Data> d;
};

// Shorthand for Catalog::instance().t(...).
QString tr(const QString& key, const QVariantMap& values = {}, const QString& ns = QStringLiteral("common"),
           const QString& context = {});

} // namespace taktora::i18n

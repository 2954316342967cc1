/*
 * Loads translation catalogs from JSON files, one file per language and namespace, and answers
 * lookups across a fall-back chain of languages. load reads every namespace of one language once
 * and records the language even when no file could be read. rebuildChain then lists the loaded
 * languages of the current language's chain in order. t walks that chain, trying plural and
 * context variants within each language before moving on, and fills placeholders in the first text
 * found.
 */
#include "i18n/catalog.h"

#include "i18n/catalog_text.h"
#include "store/preferences.h"

#include <map>
#include <QFile>
#include <QLocale>

namespace taktora::i18n {

namespace {

const QString kEnglish = QStringLiteral("en");
const QString kGerman = QStringLiteral("de");

// The languages tried for `code`, in order.
QStringList fallbackChain(const QString& code) {
    // For example, "zh-TW" tries zh-TW, zh and en; "fr" tries fr and en; "en" tries only itself.
    if (code == QLatin1String("zh-TW"))
        return {code, QStringLiteral("zh"), kEnglish};
    if (code == kEnglish)
        return {kEnglish};
    return {code, kEnglish};
}

} // namespace

struct LanguageCatalogs {
    explicit LanguageCatalogs(const QString& code) : plural(code) {}
    QHash<QString, FlatCatalog> byNamespace;
    PluralRules plural;
};

struct Catalog::Data {
    QString root;
    QString language = kEnglish;
    // Every language tried so far, keyed by code. Each entry lives on the heap, so the pointers in
    // chain stay valid when later languages are inserted.
    std::map<QString, std::unique_ptr<LanguageCatalogs>> loaded;
    // Current language first, then its fall-backs; points into `loaded`.
    std::vector<const LanguageCatalogs*> chain;
};

Catalog::Catalog(const QString& root, QObject* parent) : QObject(parent), d(std::make_unique<Data>()) {
    d->root = root;
    load(kGerman);
    load(kEnglish);
    // The language starts as English, so the first chain holds English alone until start or
    // setLanguage runs.
    rebuildChain();
}

Catalog::~Catalog() = default;

Catalog& Catalog::instance() {
    // Built on first use, with the compiled-in root.
    static Catalog catalog;
    return catalog;
}

const QStringList& Catalog::namespaces() {
    static const QStringList list = {
        QStringLiteral("common"),     QStringLiteral("onboarding"), QStringLiteral("help"),
        QStringLiteral("coaching"),   QStringLiteral("session"),    QStringLiteral("recording"),
        QStringLiteral("calculator"), QStringLiteral("workflow"),
    };
    return list;
}

void Catalog::setCatalogRoot(const QString& root) {
    d->root = root;
    // The chain is cleared before the catalogs, because it points into them.
    d->chain.clear();
    d->loaded.clear();
    load(kGerman);
    load(kEnglish);
    // Reloads the current language's whole chain from the new root before the chain is rebuilt.
    for (const QString& code : fallbackChain(d->language))
        load(code);
    rebuildChain();
}

QString Catalog::catalogRoot() const {
    return d->root;
}

void Catalog::load(const QString& code) {
    // Each code is read at most once; only setCatalogRoot reads it again.
    if (d->loaded.count(code))
        return;
    auto catalogs = std::make_unique<LanguageCatalogs>(code);
    for (const QString& ns : namespaces()) {
        QFile file(d->root + QLatin1Char('/') + code + QLatin1Char('/') + ns + QStringLiteral(".json"));
        // A catalog that cannot be read leaves the fall-back texts in place.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        FlatCatalog flat;
        if (!flattenCatalog(file.readAll(), flat)) {
            qWarning().noquote() << "[i18n] Unreadable catalog:" << file.fileName();
            continue;
        }
        if (!flat.isEmpty())
            catalogs->byNamespace.insert(ns, std::move(flat));
    }
    // Recorded even when no file was readable, so isLoaded becomes true and the code is not tried
    // again.
    d->loaded.emplace(code, std::move(catalogs));
}

void Catalog::rebuildChain() {
    d->chain.clear();
    for (const QString& code : fallbackChain(d->language)) {
        const auto it = d->loaded.find(code);
        // Codes never loaded are skipped, so the chain can be shorter than fallbackChain.
        if (it != d->loaded.end())
            d->chain.push_back(it->second.get());
    }
}

bool Catalog::isLoaded(const QString& code) const {
    return d->loaded.count(code) > 0;
}

void Catalog::start(Preferences& prefs) {
    setLanguage(chooseStartLanguage(prefs.language(), QLocale::system().uiLanguages()), &prefs);
}

void Catalog::setLanguage(const QString& code, Preferences* prefs) {
    QString chosen = matchLanguage(code);
    // A tag that matches no listed language falls back to English.
    if (chosen.isEmpty())
        chosen = kEnglish;
    for (const QString& lang : fallbackChain(chosen))
        load(lang);
    // The preference is written even when the language does not change.
    if (prefs)
        prefs->setLanguage(chosen);
    // With the language unchanged, there is no rebuild and no signal.
    if (chosen == d->language)
        return;
    d->language = chosen;
    rebuildChain();
    Q_EMIT languageChanged(chosen);
}

QString Catalog::language() const {
    return d->language;
}

QString Catalog::t(const QString& key, const QVariantMap& values, const QString& ns,
                   const QString& context) const {
    QString nsName = ns.isEmpty() ? namespaces().first() : ns;
    QString bare = key;
    const qsizetype colon = key.indexOf(QLatin1Char(':'));
    // Only a colon after the first character splits off a namespace: "session:form.x" looks up
    // "form.x" in session, while ":x" stays a plain key.
    if (colon > 0) {
        nsName = key.left(colon);
        bare = key.mid(colon + 1);
    }

    const auto countIt = values.constFind(QStringLiteral("count"));
    bool hasCount = false;
    double count = 0;
    if (countIt != values.constEnd())
        count = countIt->toDouble(&hasCount);
    const QString withContext = context.isEmpty() ? QString() : bare + QLatin1Char('_') + context;

    for (const LanguageCatalogs* lang : d->chain) {
        const auto nsIt = lang->byNamespace.constFind(nsName);
        if (nsIt == lang->byNamespace.constEnd())
            continue;
        const FlatCatalog& flat = *nsIt;
        auto find = [&flat](const QString& k) { return flat.constFind(k); };

        FlatCatalog::const_iterator hit = flat.constEnd();
        if (!hasCount && context.isEmpty()) {
            hit = find(bare);
        } else {
            const QString category = hasCount ? lang->plural.category(count) : QString();
            QStringList candidates;
            if (!context.isEmpty()) {
                if (hasCount) {
                    // Example: key "steps", context "admin", and a count whose category is "one"
                    // try steps_admin_one, steps_admin_other, steps_admin, steps_one, steps_other
                    // and steps.
                    candidates << withContext + QLatin1Char('_') + category;
                    candidates << withContext + QStringLiteral("_other");
                }
                candidates << withContext;
            }
            if (hasCount) {
                candidates << bare + QLatin1Char('_') + category;
                candidates << bare + QStringLiteral("_other");
            }
            candidates << bare;
            for (const QString& candidate : std::as_const(candidates)) {
                hit = find(candidate);
                if (hit != flat.constEnd())
                    break;
            }
        }
        if (hit != flat.constEnd())
            return fillPlaceholders(*hit, values);
    }
    // When no language has the key, the bare key comes back, without its namespace prefix and with
    // placeholders unfilled.
    return bare;
}

QString tr(const QString& key, const QVariantMap& values, const QString& ns, const QString& context) {
    return Catalog::instance().t(key, values, ns, context);
}

} // namespace taktora::i18n

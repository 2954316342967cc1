/*
 * Holds the fixed list of offered languages and maps language tags onto its codes. matchLanguage
 * normalises a tag by dropping a POSIX charset and modifier and turning underscores into hyphens.
 * It then tries an exact case-insensitive code match, then the Chinese script and region rules,
 * then the primary subtag alone. chooseStartLanguage applies it first to a stored choice, then to
 * each system UI language in order, and falls back to English.
 */
#include "i18n/catalog.h"

namespace taktora::i18n {

const std::vector<Language>& languages() {
    // Function-local static, built on the first call and shared by reference; the codes are
    // unique, so their order does not change what matchLanguage returns.
    static const std::vector<Language> list = {
        {QStringLiteral("de"), QStringLiteral("Deutsch"), QStringLiteral("German")},
        {QStringLiteral("en"), QStringLiteral("English"), QStringLiteral("English")},
        {QStringLiteral("bg"), QStringLiteral("Български"), QStringLiteral("Bulgarian")},
        {QStringLiteral("cs"), QStringLiteral("Čeština"), QStringLiteral("Czech")},
        {QStringLiteral("da"), QStringLiteral("Dansk"), QStringLiteral("Danish")},
        {QStringLiteral("el"), QStringLiteral("Ελληνικά"), QStringLiteral("Greek")},
        {QStringLiteral("es"), QStringLiteral("Español"), QStringLiteral("Spanish")},
        {QStringLiteral("et"), QStringLiteral("Eesti"), QStringLiteral("Estonian")},
        {QStringLiteral("fi"), QStringLiteral("Suomi"), QStringLiteral("Finnish")},
        {QStringLiteral("fr"), QStringLiteral("Français"), QStringLiteral("French")},
        {QStringLiteral("ga"), QStringLiteral("Gaeilge"), QStringLiteral("Irish")},
        {QStringLiteral("hr"), QStringLiteral("Hrvatski"), QStringLiteral("Croatian")},
        {QStringLiteral("hu"), QStringLiteral("Magyar"), QStringLiteral("Hungarian")},
        {QStringLiteral("it"), QStringLiteral("Italiano"), QStringLiteral("Italian")},
        {QStringLiteral("lt"), QStringLiteral("Lietuvių"), QStringLiteral("Lithuanian")},
        {QStringLiteral("lv"), QStringLiteral("Latviešu"), QStringLiteral("Latvian")},
        {QStringLiteral("mt"), QStringLiteral("Malti"), QStringLiteral("Maltese")},
        {QStringLiteral("nl"), QStringLiteral("Nederlands"), QStringLiteral("Dutch")},
        {QStringLiteral("pl"), QStringLiteral("Polski"), QStringLiteral("Polish")},
        {QStringLiteral("pt"), QStringLiteral("Português"), QStringLiteral("Portuguese")},
        {QStringLiteral("ro"), QStringLiteral("Română"), QStringLiteral("Romanian")},
        {QStringLiteral("ru"), QStringLiteral("Русский"), QStringLiteral("Russian")},
        {QStringLiteral("sk"), QStringLiteral("Slovenčina"), QStringLiteral("Slovak")},
        {QStringLiteral("sl"), QStringLiteral("Slovenščina"), QStringLiteral("Slovenian")},
        {QStringLiteral("sv"), QStringLiteral("Svenska"), QStringLiteral("Swedish")},
        {QStringLiteral("hi"), QStringLiteral("हिन्दी"), QStringLiteral("Hindi")},
        {QStringLiteral("id"), QStringLiteral("Bahasa Indonesia"), QStringLiteral("Indonesian")},
        {QStringLiteral("ja"), QStringLiteral("日本語"), QStringLiteral("Japanese")},
        {QStringLiteral("ko"), QStringLiteral("한국어"), QStringLiteral("Korean")},
        {QStringLiteral("th"), QStringLiteral("ไทย"), QStringLiteral("Thai")},
        {QStringLiteral("vi"), QStringLiteral("Tiếng Việt"), QStringLiteral("Vietnamese")},
        {QStringLiteral("zh"), QStringLiteral("简体中文"), QStringLiteral("Chinese (Simplified)")},
        {QStringLiteral("zh-TW"), QStringLiteral("繁體中文"), QStringLiteral("Chinese (Traditional)")},
    };
    return list;
}

QString matchLanguage(const QString& tag) {
    QString norm = tag.trimmed();
    // POSIX forms: "de_AT.UTF-8", "sr_RS@latin".
    norm = norm.left(norm.indexOf(QLatin1Char('.')) < 0 ? norm.size() : norm.indexOf(QLatin1Char('.')));
    // "sr_RS@latin" becomes "sr_RS"; a tag without "@" stays whole.
    norm = norm.left(norm.indexOf(QLatin1Char('@')) < 0 ? norm.size() : norm.indexOf(QLatin1Char('@')));
    // Now "de_AT" reads "de-AT", the form the codes use.
    norm.replace(QLatin1Char('_'), QLatin1Char('-'));
    // Blank input, or a tag such as ".UTF-8", has nothing left to match.
    if (norm.isEmpty())
        return {};

    // Exact match first, so "ZH-tw" returns the list's spelling "zh-TW".
    for (const Language& lang : languages()) {
        if (norm.compare(lang.code, Qt::CaseInsensitive) == 0)
            return lang.code;
    }

    // SkipEmptyParts makes "de--AT" split into "de" and "AT".
    const QStringList parts = norm.split(QLatin1Char('-'), Qt::SkipEmptyParts);
    const QString base = parts.value(0).toLower();
    // Every Chinese tag is decided here: "zh-Hant-CN" gives zh-TW because Hant comes first,
    // "zh-Hans-HK" gives zh because the loop stops at Hans, and "zh-CN" and "zh" give zh.
    if (base == QLatin1String("zh")) {
        // Traditional script, or a region that writes it, means zh-TW.
        for (qsizetype i = 1; i < parts.size(); ++i) {
            const QString sub = parts.at(i).toLower();
            if (sub == QLatin1String("hant") || sub == QLatin1String("tw") || sub == QLatin1String("hk") ||
                sub == QLatin1String("mo"))
                return QStringLiteral("zh-TW");
            if (sub == QLatin1String("hans"))
                break;
        }
        return QStringLiteral("zh");
    }
    // Only the primary subtag is compared, so "pt-BR" gives "pt" and "sr-RS" gives nothing; a base
    // never equals "zh-TW" because it contains no hyphen.
    for (const Language& lang : languages()) {
        if (base == lang.code)
            return lang.code;
    }
    return {};
}

// An empty match means unsupported, so a stored code no longer in the list falls through to the
// system languages.
QString chooseStartLanguage(const std::optional<QString>& stored, const QStringList& systemUiLanguages) {
    if (stored) {
        const QString code = matchLanguage(*stored);
        if (!code.isEmpty())
            return code;
    }
    for (const QString& tag : systemUiLanguages) {
        const QString code = matchLanguage(tag);
        if (!code.isEmpty())
            return code;
    }
    return QStringLiteral("en");
}

} // namespace taktora::i18n

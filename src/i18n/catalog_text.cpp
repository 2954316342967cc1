/*
 * Turns JSON catalogs into flat key-to-text hashes, fills {{name}} placeholders, and wraps ICU
 * plural rules for one language. flattenCatalog parses with exceptions off, then the recursive
 * flattenInto extends a dot-path prefix per object key or array index and stores only string
 * leaves. fillPlaceholders copies the text once, formatting the values it inserts through
 * plainNumber. PluralRules hides the ICU object behind Impl so callers need no ICU headers;
 * without rules every number falls in "other".
 */
#include "i18n/catalog_text.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <QDebug>
#include <QLocale>
#include <unicode/locid.h>
#include <unicode/plurrule.h>

namespace taktora::i18n {

namespace {

using Json = nlohmann::ordered_json;

// Objects are walked in document order, so when a key containing a dot ("a.b") and a nested path
// (a → b) give the same path, the one visited later overwrites the other in the hash.
void flattenInto(const Json& node, const QString& prefix, FlatCatalog& out) {
    auto child = [&prefix](const QString& name) {
        // Only the root has an empty prefix, so top-level keys get no leading dot.
        return prefix.isEmpty() ? name : prefix + QLatin1Char('.') + name;
    };
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it)
            flattenInto(it.value(), child(QString::fromStdString(it.key())), out);
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i)
            flattenInto(node[i], child(QString::number(i)), out);
    } else if (node.is_string() && !prefix.isEmpty()) {
        // A string at the root would get an empty key, so it is skipped.
        out.insert(prefix, QString::fromStdString(node.get<std::string>()));
    }
}

// Locale-free rendering: a double holding a whole number prints without decimals (3.0 -> "3"); any
// other double prints in shortest form (2.5 -> "2.5"); other types use QVariant's own conversion.
QString plainNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // The 1e15 bound keeps the cast to qint64 in range and exact.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    default:
        return value.toString();
    }
}

} // namespace

bool flattenCatalog(const QByteArray& json, FlatCatalog& out) {
    // Cleared first, so a false return leaves `out` empty.
    out.clear();
    // No callback and allow_exceptions false: bad input yields a discarded value instead of
    // throwing.
    const Json root = Json::parse(json.constBegin(), json.constEnd(), nullptr, false);
    if (root.is_discarded() || !root.is_object())
        return false;
    flattenInto(root, QString(), out);
    return true;
}

QString fillPlaceholders(const QString& text, const QVariantMap& values) {
    // Returns early when nothing could be replaced.
    if (values.isEmpty() || !text.contains(QLatin1String("{{")))
        return text;
    QString out;
    out.reserve(text.size() + 16);
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype open = text.indexOf(QLatin1String("{{"), pos);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(QLatin1String("}}"), open + 2);
        // A "{{" without a closing "}}" ends the scan; the rest is appended unchanged after the
        // loop.
        if (close < 0)
            break;
        out += QStringView(text).mid(pos, open - pos);
        // Trimmed, so "{{ count }}" and "{{count}}" look up the same key; the lookup is case
        // sensitive.
        const QString name = text.mid(open + 2, close - open - 2).trimmed();
        const auto it = values.constFind(name);
        // An unknown name keeps its braces and inner blanks as written.
        if (it != values.constEnd())
            out += plainNumber(*it);
        else
            out += QStringView(text).mid(open, close + 2 - open);
        // Scanning resumes after the placeholder, so inserted values are never rescanned: a value
        // "{{x}}" appears literally.
        pos = close + 2;
    }
    out += QStringView(text).mid(pos);
    return out;
}

struct PluralRules::Impl {
    std::unique_ptr<icu::PluralRules> rules;
};

PluralRules::PluralRules(const QString& languageCode) : m_impl(std::make_unique<Impl>()) {
    UErrorCode status = U_ZERO_ERROR;
    // A tag ICU cannot parse leaves `rules` empty without a warning; category then answers
    // "other".
    const icu::Locale locale = icu::Locale::forLanguageTag(languageCode.toStdString(), status);
    if (U_FAILURE(status))
        return;
    // forLocale hands over an owned object, which the unique_ptr deletes.
    m_impl->rules.reset(icu::PluralRules::forLocale(locale, status));
    if (U_FAILURE(status)) {
        qWarning() << "[i18n] no plural rules for" << languageCode;
        m_impl->rules.reset();
    }
}

PluralRules::~PluralRules() = default;

QString PluralRules::category(double n) const {
    if (!m_impl->rules)
        return QStringLiteral("other");
    const icu::UnicodeString keyword = m_impl->rules->select(n);
    // UnicodeString stores UTF-16 code units, as QChar does, so the buffer is copied directly.
    return QString(reinterpret_cast<const QChar*>(keyword.getBuffer()), keyword.length());
}

} // namespace taktora::i18n

/*
 * Builds the tables that let the spreadsheet import recognise sheet names, categories, waste
 * types, value stream block types and cycle-start headers in each catalog language. The
 * constructor first enters fixed German and English words, then reads each language's common.json
 * under the catalog root, German and English first, and adds its exported texts; the first key
 * entered for a folded word keeps that word. current() builds one instance per catalog root and
 * caches it under a mutex, and the lookups fold the given word the same way before searching.
 */
#include "exchange/spreadsheet_import_words.h"

#include "exchange/export_sheets.h"
#include "i18n/catalog.h"
#include "i18n/catalog_text.h"

#include <map>
#include <mutex>
#include <QFile>
#include <QRegularExpression>

namespace taktora::exchange {
namespace {

const QString kPrefix = QStringLiteral("exportData.");
const QString kNrPlaceholder = QStringLiteral("{{nr}}");

// Inserts and lookups both fold, so " Waste " and "waste" are the same word.
QString folded(const QString& word) {
    return word.trimmed().toLower();
}

void addWord(QHash<QString, QString>& words, const QString& word, const QString& key) {
    const QString w = folded(word);
    // The first meaning of a word wins: the fixed words, then German, English and the rest.
    if (!w.isEmpty() && !words.contains(w))
        words.insert(w, key);
}

void addSheetName(QStringList& names, const QString& exported) {
    if (exported.trimmed().isEmpty())
        return;
    // Stored as workbookSheetNames fits the exported name, so it equals the name an export gives
    // the sheet; duplicates across languages are skipped.
    const QString fitted = workbookSheetNames({exported}).front();
    if (!names.contains(fitted))
        names.push_back(fitted);
}

// German and English first: their words decide where another language's text coincides.
QStringList catalogLanguages() {
    QStringList codes{QStringLiteral("de"), QStringLiteral("en")};
    for (const i18n::Language& language : i18n::languages())
        if (!codes.contains(language.code))
            codes.push_back(language.code);
    return codes;
}

// Each key is both the suffix of its catalog key and the meaning stored for every matching word.
const char* const kCategories[] = {"value", "necessary", "waste"};
const char* const kWasteTypes[] = {"transport",      "inventory",      "motion", "waiting",
                                   "overproduction", "overprocessing", "defects"};
const char* const kBlockTypes[] = {"process",  "storage",    "transport", "idleTime",
                                   "assembly", "inspection", "setup",     "custom"};

} // namespace

ImportWords::ImportWords(const QString& catalogRoot) {
    // The fixed sheet names come first in each list, so findSheet tries them before any catalog
    // name.
    m_wasteSheets = {QStringLiteral("Muda-Analyse"), QStringLiteral("Muda Analysis")};
    m_coachingSheets = {QStringLiteral("Coaching")};
    m_calculatorSheets = {QStringLiteral("Rechner"), QStringLiteral("Calculator")};
    m_valueStreamSheets = {QStringLiteral("Wertstrom"), QStringLiteral("Value Stream")};

    // Entered before any catalog text, so these spellings keep their meaning even where a catalog
    // text coincides.
    const auto fixed = [](QHash<QString, QString>& words, std::initializer_list<const char*> list,
                          const char* key) {
        for (const char* word : list)
            addWord(words, QString::fromUtf8(word), QString::fromLatin1(key));
    };
    fixed(m_categories, {"value"}, "value");
    fixed(m_categories, {"necessary"}, "necessary");
    fixed(m_categories, {"waste"}, "waste");
    // Both the umlaut spelling and its ae, oe, ue form map to the same key.
    fixed(m_categories, {"wertschöpfend", "wertschoepfend"}, "value");
    fixed(m_categories, {"notwendig"}, "necessary");
    fixed(m_categories, {"verschwendung"}, "waste");

    fixed(m_wasteTypes, {"transport"}, "transport");
    fixed(m_wasteTypes, {"inventory", "bestand"}, "inventory");
    fixed(m_wasteTypes, {"motion", "bewegung"}, "motion");
    fixed(m_wasteTypes, {"waiting", "warten"}, "waiting");
    fixed(m_wasteTypes, {"overproduction", "überproduktion", "ueberproduktion"}, "overproduction");
    fixed(m_wasteTypes, {"overprocessing", "überbearbeitung", "ueberbearbeitung"}, "overprocessing");
    fixed(m_wasteTypes, {"defects", "ausschuss"}, "defects");

    fixed(m_blockTypes, {"prozess", "process"}, "process");
    fixed(m_blockTypes, {"lager", "storage"}, "storage");
    fixed(m_blockTypes, {"transport"}, "transport");
    fixed(m_blockTypes, {"wartezeit", "idle time"}, "idleTime");
    fixed(m_blockTypes, {"montage", "assembly"}, "assembly");
    fixed(m_blockTypes, {"prüfung", "pruefung", "inspection"}, "inspection");
    fixed(m_blockTypes, {"rüsten", "ruesten", "setup"}, "setup");
    fixed(m_blockTypes, {"sonstig", "custom"}, "custom");

    // A language whose file is missing or does not flatten is skipped without an error.
    for (const QString& code : catalogLanguages()) {
        QFile file(catalogRoot + QLatin1Char('/') + code + QStringLiteral("/common.json"));
        i18n::FlatCatalog flat;
        if (!file.open(QIODevice::ReadOnly) || !i18n::flattenCatalog(file.readAll(), flat))
            continue;
        // Looks up the key under "exportData.", for example "exportData.sheetMuda".
        const auto text = [&flat](const QString& key) { return flat.value(kPrefix + key); };
        addSheetName(m_wasteSheets, text(QStringLiteral("sheetMuda")));
        addSheetName(m_coachingSheets, text(QStringLiteral("sheetCoaching")));
        addSheetName(m_calculatorSheets, text(QStringLiteral("sheetCalculator")));
        addSheetName(m_valueStreamSheets, text(QStringLiteral("sheetValueStream")));
        for (const char* key : kCategories)
            addWord(m_categories, text(QStringLiteral("category_") + QLatin1String(key)), QLatin1String(key));
        for (const char* key : kWasteTypes)
            addWord(m_wasteTypes, text(QStringLiteral("mudaType_") + QLatin1String(key)), QLatin1String(key));
        for (const char* key : kBlockTypes)
            addWord(m_blockTypes, text(QStringLiteral("vsmType_") + QLatin1String(key)), QLatin1String(key));
        // Folded like the headers it is compared with; a template without the {{nr}} placeholder
        // is not kept.
        const QString start = folded(text(QStringLiteral("cycleStart")));
        if (start.contains(kNrPlaceholder) && !m_cycleStarts.contains(start))
            m_cycleStarts.push_back(start);
    }
}

// Keyed by catalog root, so a changed root builds a fresh instance while earlier ones stay cached.
// Construction runs under the lock, so concurrent first calls for one root build it once.
std::shared_ptr<const ImportWords> ImportWords::current() {
    static std::mutex mutex;
    static std::map<QString, std::shared_ptr<const ImportWords>> byRoot;
    const QString root = i18n::Catalog::instance().catalogRoot();
    const std::lock_guard lock(mutex);
    auto& words = byRoot[root];
    if (!words)
        words = std::make_shared<const ImportWords>(root);
    return words;
}

// Returns the stored key, as "value" for "Wertschöpfend", or none for an unknown word.
std::optional<QString> ImportWords::category(const QString& word) const {
    const auto it = m_categories.constFind(folded(word));
    return it == m_categories.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

std::optional<QString> ImportWords::wasteType(const QString& word) const {
    const auto it = m_wasteTypes.constFind(folded(word));
    return it == m_wasteTypes.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

std::optional<QString> ImportWords::blockType(const QString& word) const {
    const auto it = m_blockTypes.constFind(folded(word));
    return it == m_blockTypes.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

// The fixed rule ignores nr: "Z3" or any header containing "cycle" is a cycle start for every nr.
// Only the catalog templates and the final pattern compare the number.
bool ImportWords::isCycleStart(const QString& header, int nr) const {
    const QString h = folded(header);
    if (h.isEmpty())
        return false;
    // The fixed rule: "Z" and a digit, or the word "cycle" anywhere.
    if ((h.startsWith(QLatin1Char('z')) && h.size() > 1 && h[1].isDigit()) ||
        h.contains(QStringLiteral("cycle")))
        return true;
    const QString number = QString::number(nr);
    for (const QString& start : m_cycleStarts) {
        QString expected = start;
        // Each template is filled with nr and must equal the whole folded header.
        if (expected.replace(kNrPlaceholder, number) == h)
            return true;
    }
    // Letters followed by the cycle number, as "C3 Start" or "Ц3 Старт".
    static const QRegularExpression lettersThenNumber(QStringLiteral("^\\p{L}+\\s*(\\d+)(?!\\d)"));
    const auto match = lettersThenNumber.match(h);
    return match.hasMatch() && match.captured(1) == number;
}

} // namespace taktora::exchange

/*
 * Turns a fixed table of catalog key stems into the picker's built-in templates. Each name,
 * optional subtitle, step list and optional hint is read through the caller's lookup, and the
 * user's saved templates are appended after them. Built-in ids are negative by table position,
 * which is what isBuiltIn tests.
 */
#include "stopwatch/step_template_catalog.h"

#include <array>

namespace taktora {
namespace {

// One table entry: the key stem, its group, and whether the catalog holds a Sub and a Hint text
// for it.
struct BuiltIn {
    const char* key;
    TemplateCategory category;
    bool hasSubtitle;
    bool hasHint;
};

constexpr std::array<BuiltIn, kBuiltInTemplateCount> kBuiltIns{{
    {"builtInMontage", TemplateCategory::General, false, false},
    {"builtInRuestvorgang", TemplateCategory::General, false, false},
    {"builtInKommissionierung", TemplateCategory::General, false, false},
    {"prodDurchlaufzeit", TemplateCategory::Production, true, false},
    {"prodBearbeitungszeit", TemplateCategory::Production, true, false},
    {"prodRuestvorgang", TemplateCategory::Production, true, true},
    {"verwAuftragsdurchlauf", TemplateCategory::Administration, true, false},
    {"verwKalkulation", TemplateCategory::Administration, true, false},
    {"verwAngebot", TemplateCategory::Administration, true, false},
    {"itRelease", TemplateCategory::It, true, false},
    {"itDeployment", TemplateCategory::It, true, false},
    {"itCodeReview", TemplateCategory::It, true, false},
    {"prodDeepDive", TemplateCategory::Production, true, false},
    {"verwDeepDive", TemplateCategory::Administration, true, false},
    {"itDeepDive", TemplateCategory::It, true, false},
}};

// Makes one step per line, dropping a trailing CR and any line that is blank after trimming. Kept
// lines are not trimmed themselves. Example: "A\r\n\r\n B" gives "A" and " B".
QStringList stepLines(const QString& text) {
    QStringList out;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Catalogs edited on Windows may carry CR LF.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.trimmed().isEmpty())
            out.append(line);
    }
    return out;
}

} // namespace

std::vector<OfferedTemplate> builtInTemplates(const CatalogLookup& lookup) {
    std::vector<OfferedTemplate> out;
    out.reserve(kBuiltIns.size());
    for (std::size_t i = 0; i < kBuiltIns.size(); ++i) {
        const BuiltIn& b = kBuiltIns[i];
        const QString key = QStringLiteral("templatePicker.") + QLatin1String(b.key);
        OfferedTemplate t;
        // Entry i gets id -(i + 1): the first row gets -1 and the fifteenth -15.
        t.id = -Id(i + 1);
        t.name = lookup(key);
        if (b.hasSubtitle)
            t.subtitle = lookup(key + QStringLiteral("Sub"));
        t.steps = stepLines(lookup(key + QStringLiteral("Steps")));
        t.category = b.category;
        if (b.hasHint)
            t.hint = lookup(key + QStringLiteral("Hint"));
        out.push_back(std::move(t));
    }
    return out;
}

// User templates get the User category, an empty subtitle and no hint, in the order passed in.
std::vector<OfferedTemplate> offeredTemplates(const CatalogLookup& lookup, const StepTemplateList& user) {
    std::vector<OfferedTemplate> out = builtInTemplates(lookup);
    for (const StepTemplate& u : user) {
        OfferedTemplate t;
        t.id = u.id;
        t.name = u.name;
        t.steps = u.steps;
        t.category = TemplateCategory::User;
        t.createdAt = u.createdAt;
        out.push_back(std::move(t));
    }
    return out;
}

// Maps each group to its label key; User and any unmatched value reach the return below the
// switch.
QString categoryKey(TemplateCategory category) {
    switch (category) {
    case TemplateCategory::Production:
        return QStringLiteral("templatePicker.categoryProduktion");
    case TemplateCategory::Administration:
        return QStringLiteral("templatePicker.categoryVerwaltung");
    case TemplateCategory::It:
        return QStringLiteral("templatePicker.categoryIt");
    case TemplateCategory::General:
        return QStringLiteral("templatePicker.categoryAllgemein");
    case TemplateCategory::User:
        break;
    }
    // The user's group is headed like the picker itself.
    return QStringLiteral("templatePicker.loadTemplate");
}

} // namespace taktora

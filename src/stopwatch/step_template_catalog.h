#pragma once
#include "store/step_templates.h"

#include <functional>
#include <optional>
#include <QString>
#include <QStringList>
#include <vector>

namespace taktora {

// Groups of the picker, in display order; the user's own templates come last.
enum class TemplateCategory { Production, Administration, It, General, User };

// A template as the picker offers it: a built-in one from the catalog (ids -1
// to -15, in table order) or one the user saved.
struct OfferedTemplate {
    Id id = 0;
    QString name;
    QString subtitle;
    QStringList steps;
    TemplateCategory category = TemplateCategory::User;
    std::optional<QString> hint;
    std::int64_t createdAt = 0;
    bool isBuiltIn() const { return id < 0; }
};

// Text of a key of the recording namespace in the current language.
using CatalogLookup = std::function<QString(const QString& key)>;

inline constexpr int kBuiltInTemplateCount = 15;

// The built-in templates in the language `lookup` speaks; their steps are the
// lines of the key + "Steps" text, blank lines left out.
std::vector<OfferedTemplate> builtInTemplates(const CatalogLookup& lookup);
// Built-in templates in table order, then the user's as given (newest first).
std::vector<OfferedTemplate> offeredTemplates(const CatalogLookup& lookup, const StepTemplateList& user);
// The catalog key of a category's label.
QString categoryKey(TemplateCategory category);

} // namespace taktora

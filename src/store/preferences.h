#pragma once
#include <memory>
#include <optional>
#include <QString>

class QSettings;

namespace taktora {

// Every preference entry the program knows. Each key's text is spelled once,
// in preferences.cpp.
enum class PrefKey {
    DarkMode,
    Domain,
    Language,
    Onboarded,
    CalcState,
    CalcLinkedSession,
    CoachingDomain,
    CustomKpiDefs,
    CoachingColumns,
    AnalysisSessionId,
    AnalysisSectionOrder,
    AnalysisSectionWidths,
    AnalysisSectionsCollapsed,
    AnalysisSectionsHidden,
    DashboardWidgets,
    DashboardLayout,
    DashboardHidden,
    DashboardKpiSelection,
    TimesWidgetOrder,
    WorkStandardShown,
};

enum class WorkDomain { Production, Administration };

// String entries in the per-user folder behind a typed facade.
class Preferences {
public:
    // Entries live in `filePath` (INI format).
    explicit Preferences(const QString& filePath);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // The store of the running program, in the per-user data folder.
    static Preferences& instance();

    static QString keyName(PrefKey key);

    std::optional<QString> value(PrefKey key) const;
    void setValue(PrefKey key, const QString& value);
    void remove(PrefKey key);
    bool contains(PrefKey key) const;
    // Checked writes for arrangements a screen must not show unless stored:
    // the entry reaches the disk now, or Error is thrown and the entry keeps
    // its earlier value.
    void store(PrefKey key, const QString& value);
    void erase(PrefKey key);
    // Removes every entry (full data deletion).
    void clearAll();
    // Writes pending changes to disk now.
    void sync();

    // Dark mode is on unless the entry holds something other than "true".
    bool darkMode() const;
    void setDarkMode(bool on);
    // Any value but "administration" means production.
    WorkDomain domain() const;
    void setDomain(WorkDomain domain);
    std::optional<QString> language() const;
    void setLanguage(const QString& code);
    bool onboarded() const;
    void setOnboarded();
    // The summary table's standard-time block; off unless switched on.
    bool workStandardShown() const;
    void setWorkStandardShown(bool on);

private:
    void syncOrRestore(PrefKey key, const std::optional<QString>& before);
    std::unique_ptr<QSettings> m_settings;
};

} // namespace taktora

/*
 * Keeps program preferences as string entries in an INI file through QSettings, and keyName maps
 * each PrefKey to its stored name. The plain setters leave the disk write to QSettings. store and
 * erase sync at once; when the write fails, they put the old entry back, rebuild the QSettings
 * object and throw Error. The typed accessors turn the strings into booleans and enums, each with
 * a fixed default.
 */
#include "store/preferences.h"

#include "store/error.h"
#include "store/paths.h"

#include <QSettings>

namespace taktora {

Preferences::Preferences(const QString& filePath)
    : m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat)) {}

Preferences::~Preferences() = default;

Preferences& Preferences::instance() {
    // A function-local static is built on the first call, so applyIdentity has to run before it
    // for preferencesFile to name the right folder.
    static Preferences prefs(paths::preferencesFile());
    return prefs;
}

// The stored names mix dashes, underscores and version suffixes; renaming one would leave entries
// already on disk unread.
QString Preferences::keyName(PrefKey key) {
    switch (key) {
    case PrefKey::DarkMode:
        return QStringLiteral("kata-dark-mode");
    case PrefKey::Domain:
        return QStringLiteral("taktora-domain");
    case PrefKey::Language:
        return QStringLiteral("kata-language");
    case PrefKey::Onboarded:
        return QStringLiteral("kata_onboarded_v1");
    case PrefKey::CalcState:
        return QStringLiteral("kata-calc-state");
    case PrefKey::CalcLinkedSession:
        return QStringLiteral("kata-calc-linked-session");
    case PrefKey::CoachingDomain:
        return QStringLiteral("kata-coaching-domain");
    case PrefKey::CustomKpiDefs:
        return QStringLiteral("kata-custom-kpi-defs");
    case PrefKey::CoachingColumns:
        return QStringLiteral("kata-coaching-columns");
    case PrefKey::AnalysisSessionId:
        return QStringLiteral("kata_analysis_session_id");
    case PrefKey::AnalysisSectionOrder:
        return QStringLiteral("kata_analysis_section_order");
    case PrefKey::AnalysisSectionWidths:
        return QStringLiteral("kata_analysis_section_widths");
    case PrefKey::AnalysisSectionsCollapsed:
        return QStringLiteral("kata_analysis_sections_collapsed");
    case PrefKey::AnalysisSectionsHidden:
        return QStringLiteral("kata_analysis_sections_hidden");
    case PrefKey::DashboardWidgets:
        return QStringLiteral("kata-dashboard-widgets");
    case PrefKey::DashboardLayout:
        return QStringLiteral("kata-dashboard-layout");
    case PrefKey::DashboardHidden:
        return QStringLiteral("kata-dashboard-hidden");
    case PrefKey::DashboardKpiSelection:
        return QStringLiteral("kata-dashboard-kpi-selection");
    case PrefKey::TimesWidgetOrder:
        return QStringLiteral("kata_times_widget_order_v2");
    case PrefKey::WorkStandardShown:
        return QStringLiteral("kata-work-standard-shown");
    }
    // Reached only for a value outside the enum; it gives an empty key name.
    return {};
}

std::optional<QString> Preferences::value(PrefKey key) const {
    const QVariant v = m_settings->value(keyName(key));
    // An absent entry gives an invalid QVariant, which keeps it apart from a stored empty string.
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

void Preferences::setValue(PrefKey key, const QString& value) {
    m_settings->setValue(keyName(key), value);
}

void Preferences::remove(PrefKey key) {
    m_settings->remove(keyName(key));
}

bool Preferences::contains(PrefKey key) const {
    return m_settings->contains(keyName(key));
}

void Preferences::store(PrefKey key, const QString& value) {
    // The old value is read before the write so that a failed sync can restore it.
    const auto before = this->value(key);
    setValue(key, value);
    syncOrRestore(key, before);
}

void Preferences::erase(PrefKey key) {
    const auto before = value(key);
    remove(key);
    syncOrRestore(key, before);
}

void Preferences::syncOrRestore(PrefKey key, const std::optional<QString>& before) {
    // After sync, status() reports whether writing the file failed.
    m_settings->sync();
    if (m_settings->status() == QSettings::NoError)
        return;
    // Rolls back the entry in memory: a key that was absent before is removed rather than set to
    // an empty string.
    if (before)
        m_settings->setValue(keyName(key), *before);
    else
        m_settings->remove(keyName(key));
    const QString file = m_settings->fileName();
    // QSettings keeps its first error for good. A fresh object with the same
    // entries lets a later write succeed once the file can be written again.
    QVariantMap entries;
    for (const auto& k : m_settings->allKeys())
        entries.insert(k, m_settings->value(k));
    // The new object reads the file as it is on disk; the two loops below make it match the
    // rolled-back entries by removing extra keys and setting differing ones.
    m_settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
    for (const auto& k : m_settings->allKeys())
        if (!entries.contains(k))
            m_settings->remove(k);
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        if (m_settings->value(it.key()) != it.value())
            m_settings->setValue(it.key(), it.value());
    // Thrown after the rebuild, so the entries in memory already hold their values from before the
    // call.
    throw Error(QStringLiteral("Cannot write the preference %1 to %2").arg(keyName(key), file));
}

void Preferences::clearAll() {
    // Unlike store and erase, this does not check the status after the write.
    m_settings->clear();
    m_settings->sync();
}

bool Preferences::workStandardShown() const {
    // Anything but the exact text "true", including no entry, means off.
    return value(PrefKey::WorkStandardShown) == QStringLiteral("true");
}

void Preferences::setWorkStandardShown(bool on) {
    setValue(PrefKey::WorkStandardShown, on ? QStringLiteral("true") : QStringLiteral("false"));
}

void Preferences::sync() {
    m_settings->sync();
}

bool Preferences::darkMode() const {
    const auto v = value(PrefKey::DarkMode);
    // No entry counts as on; a stored "false" or any other text means off.
    return !v || *v == QLatin1String("true");
}

void Preferences::setDarkMode(bool on) {
    setValue(PrefKey::DarkMode, on ? QStringLiteral("true") : QStringLiteral("false"));
}

WorkDomain Preferences::domain() const {
    return value(PrefKey::Domain) == QStringLiteral("administration") ? WorkDomain::Administration
                                                                      : WorkDomain::Production;
}

void Preferences::setDomain(WorkDomain domain) {
    setValue(PrefKey::Domain, domain == WorkDomain::Administration ? QStringLiteral("administration")
                                                                   : QStringLiteral("production"));
}

std::optional<QString> Preferences::language() const {
    return value(PrefKey::Language);
}

void Preferences::setLanguage(const QString& code) {
    setValue(PrefKey::Language, code);
}

bool Preferences::onboarded() const {
    // Only the stored text "1" counts; setOnboarded has no way back except remove or clearAll.
    return value(PrefKey::Onboarded) == QStringLiteral("1");
}

void Preferences::setOnboarded() {
    setValue(PrefKey::Onboarded, QStringLiteral("1"));
}

} // namespace taktora

#pragma once
#include "analysis/section_layout.h"

#include <optional>
#include <QHash>
#include <QSet>
#include <QStringList>

namespace taktora {
class Preferences;
}

namespace taktora::analysis {

// The analysis page's arrangement as the preference store keeps it: section
// order, collapsed, hidden and half-width sections, and the chosen recording.
// Each change is stored at once; unreadable entries read as their defaults.
class SectionArrangement {
public:
    explicit SectionArrangement(Preferences& prefs);

    const QStringList& order() const { return m_order; }
    bool isCollapsed(const QString& id) const { return m_collapsed.contains(id); }
    bool isHidden(const QString& id) const { return m_hidden.contains(id); }
    const QSet<QString>& hidden() const { return m_hidden; }
    SectionWidth width(const QString& id) const { return m_widths.value(id, SectionWidth::Full); }

    void setOrder(const QStringList& order);
    void setCollapsed(const QString& id, bool collapsed);
    void setHidden(const QString& id, bool hidden);
    void setWidth(const QString& id, SectionWidth width);

    // The remembered recording; nullopt when none is stored or the entry is no id.
    std::optional<Id> storedSession() const;
    void storeSession(Id id);

private:
    Preferences& m_prefs;
    QStringList m_order;
    QSet<QString> m_collapsed;
    QSet<QString> m_hidden;
    QHash<QString, SectionWidth> m_widths;
};

} // namespace taktora::analysis

/*
 * Holds the analysis page's section arrangement in memory and writes each change straight back to
 * the preference store under its own key. The constructor reads all four entries once through the
 * section_layout readers. Each setter updates its member and then rewrites that whole entry, so
 * after any setter call the store matches memory. The remembered recording id is not cached and is
 * read from the store on each call.
 */
#include "analysis/section_arrangement.h"

#include "store/preferences.h"

namespace taktora::analysis {
namespace {

// Sorting makes the stored list independent of QSet iteration order, so the same set always writes
// the same text.
QStringList sorted(const QSet<QString>& ids) {
    QStringList out(ids.begin(), ids.end());
    out.sort();
    return out;
}

} // namespace

SectionArrangement::SectionArrangement(Preferences& prefs)
    : m_prefs(prefs), m_order(readSectionOrder(prefs.value(PrefKey::AnalysisSectionOrder))),
      m_collapsed(readSectionSet(prefs.value(PrefKey::AnalysisSectionsCollapsed))),
      m_hidden(readSectionSet(prefs.value(PrefKey::AnalysisSectionsHidden))),
      m_widths(readSectionWidths(prefs.value(PrefKey::AnalysisSectionWidths))) {}

void SectionArrangement::setOrder(const QStringList& order) {
    m_order = order;
    m_prefs.setValue(PrefKey::AnalysisSectionOrder, writeSectionList(m_order));
}

void SectionArrangement::setCollapsed(const QString& id, bool collapsed) {
    if (collapsed)
        m_collapsed.insert(id);
    else
        m_collapsed.remove(id);
    m_prefs.setValue(PrefKey::AnalysisSectionsCollapsed, writeSectionList(sorted(m_collapsed)));
}

void SectionArrangement::setHidden(const QString& id, bool hidden) {
    if (hidden)
        m_hidden.insert(id);
    else
        m_hidden.remove(id);
    m_prefs.setValue(PrefKey::AnalysisSectionsHidden, writeSectionList(sorted(m_hidden)));
}

void SectionArrangement::setWidth(const QString& id, SectionWidth width) {
    // insert overwrites, so a section set back to Full stays as an explicit "full" entry instead
    // of being dropped.
    m_widths.insert(id, width);
    m_prefs.setValue(PrefKey::AnalysisSectionWidths, writeSectionWidths(m_widths));
}

std::optional<Id> SectionArrangement::storedSession() const {
    const auto text = m_prefs.value(PrefKey::AnalysisSessionId);
    if (!text)
        return std::nullopt;
    bool ok = false;
    // Surrounding whitespace is trimmed before parsing; zero, negative or non-numeric text counts
    // as no stored recording.
    const Id id = text->trimmed().toLongLong(&ok);
    return ok && id > 0 ? std::optional<Id>(id) : std::nullopt;
}

void SectionArrangement::storeSession(Id id) {
    m_prefs.setValue(PrefKey::AnalysisSessionId, QString::number(id));
}

} // namespace taktora::analysis

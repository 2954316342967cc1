#include "analysis/waste_controller.h"

#include "store/error.h"

namespace taktora::analysis {

WasteController::WasteController(Database& db, QObject* parent) : QObject(parent), m_db(db) {
    setRecording(0, {});
}

WasteController::~WasteController() = default;

void WasteController::setRecording(Id sessionId, const std::vector<Step>& steps) {
    m_stepCount = int(steps.size());
    if (m_tags && sessionId == m_session)
        return;
    m_session = sessionId;
    m_typed.clear();
    m_tags = watchMudaTags(m_db, sessionId);
    connect(m_tags.get(), &LiveQueryBase::updated, this, [this] {
        reindex();
        Q_EMIT tagsChanged();
    });
    reindex();
    Q_EMIT tagsChanged();
}

const MudaTagList& WasteController::tags() const {
    return m_tags->result();
}

void WasteController::reindex() {
    m_index.clear();
    const auto& list = tags();
    for (int i = 0; i < int(list.size()); ++i)
        m_index.insert({list[std::size_t(i)].stepId, list[std::size_t(i)].type}, i);
}

bool WasteController::isMarked(Id stepId, const QString& type) const {
    return m_index.contains({stepId, type});
}

QString WasteController::noteText(Id stepId, const QString& type) const {
    const Pair key{stepId, type};
    if (const auto typed = m_typed.constFind(key); typed != m_typed.constEnd())
        return *typed;
    const int at = m_index.value(key, -1);
    return at >= 0 ? tags()[std::size_t(at)].note : QString();
}

WasteSummary WasteController::summary() const {
    return wasteSummary(tags(), m_stepCount);
}

bool WasteController::write(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        Q_EMIT writeFailed(QString::fromUtf8(e.what()));
        return false;
    }
}

void WasteController::toggle(Id stepId, const QString& type) {
    if (stepId == 0 || m_session == 0)
        return;
    const Pair key{stepId, type};
    // Read from the database, not the last query result: that may be one write behind.
    write([&] {
        if (const auto tag = findMudaTag(m_db, m_session, stepId, type)) {
            removeMudaTag(m_db, tag->id);
            m_typed.remove(key);
        } else {
            addMudaTag(m_db, m_session, stepId, type, m_typed.value(key));
        }
    });
}

void WasteController::editNote(Id stepId, const QString& type, const QString& text) {
    if (stepId == 0 || m_session == 0)
        return;
    const Pair key{stepId, type};
    m_typed.insert(key, text);
    // Each edit replaces the tag in one transaction that looks it up itself, so
    // edits apply in the order typed and leave exactly one tag however fast they come.
    const bool stored = write([&] { replaceMudaTagNote(m_db, m_session, stepId, type, text); });
    if (!stored) {
        // The field must not show a note that is not stored.
        m_typed.remove(key);
        Q_EMIT tagsChanged();
    }
}

} // namespace taktora::analysis

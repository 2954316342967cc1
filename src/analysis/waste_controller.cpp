/*
 * Holds a recording's waste tags through a live query and writes tag changes. setRecording swaps
 * the query only when the session changes. Each query update rebuilds the (step, type) index and
 * emits tagsChanged. m_typed keeps the note text typed in this view, so a note typed before its
 * type is marked is stored with the tag when toggle adds it. All writes run inside write(), which
 * turns exceptions into writeFailed.
 */
#include "analysis/waste_controller.h"

#include "analysis/waste_tag_command.h"
#include "store/edit_history.h"
#include "store/error.h"

namespace taktora::analysis {

WasteController::WasteController(Database& db, QObject* parent)
    : QObject(parent), m_db(db), m_history(new EditHistory(this)) {
    // Starts on session 0 so that m_tags is never null; tags() dereferences it without a check.
    setRecording(0, {});
}

void WasteController::setHistory(EditHistory* history) {
    m_history = history ? history : new EditHistory(this);
}

WasteController::~WasteController() = default;

void WasteController::setRecording(Id sessionId, const std::vector<Step>& steps) {
    // The step count is updated even for the same session, so the summary's percentage follows the
    // current steps.
    m_stepCount = int(steps.size());
    // For the same session the query and the typed notes are kept.
    if (m_tags && sessionId == m_session)
        return;
    m_session = sessionId;
    // Typed notes belong to the previous recording, so they are dropped.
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
    // If a (step, type) pair appears twice, the later position wins.
    for (int i = 0; i < int(list.size()); ++i)
        m_index.insert({list[std::size_t(i)].stepId, list[std::size_t(i)].type}, i);
}

bool WasteController::isMarked(Id stepId, const QString& type) const {
    return m_index.contains({stepId, type});
}

QString WasteController::noteText(Id stepId, const QString& type) const {
    const Pair key{stepId, type};
    // Typed text takes precedence, so the field does not jump back to an older stored note.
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

std::function<void()> WasteController::forgetTyped(const Pair& key) {
    // After an undo or redo the field shows the stored note, not an old typed one.
    return [self = QPointer<WasteController>(this), key] {
        if (self)
            self->m_typed.remove(key);
    };
}

void WasteController::toggle(Id stepId, const QString& type) {
    // Ignored for steps without an id and when no recording is set.
    if (stepId == 0 || m_session == 0)
        return;
    const Pair key{stepId, type};
    TagChange change{m_session, stepId, type, {}, {}};
    // Read from the database, not the last query result: that may be one write behind.
    write([&] {
        change.before = findMudaTag(m_db, m_session, stepId, type);
        if (change.before) {
            removeMudaTag(m_db, change.before->id);
            m_typed.remove(key);
        } else {
            // The new tag takes the note typed for this pair, or an empty string if nothing was
            // typed.
            addMudaTag(m_db, m_session, stepId, type, m_typed.value(key));
            change.after = findMudaTag(m_db, m_session, stepId, type);
        }
        // An existing tag means this toggle unmarked it; otherwise it marked one.
        const auto kind = change.before ? WasteTagCommand::Kind::Unmark : WasteTagCommand::Kind::Mark;
        if (m_history)
            m_history->record(std::make_unique<WasteTagCommand>(m_db, kind, change, forgetTyped(key)));
    });
}

void WasteController::editNote(Id stepId, const QString& type, const QString& text) {
    if (stepId == 0 || m_session == 0)
        return;
    const Pair key{stepId, type};
    // The text is remembered before the write, so a later toggle that adds the tag can store it.
    m_typed.insert(key, text);
    // Each edit replaces the tag in one transaction that looks it up itself, so
    // edits apply in the order typed and leave exactly one tag however fast they come.
    const bool stored = write([&] {
        TagChange change{m_session, stepId, type, findMudaTag(m_db, m_session, stepId, type), {}};
        if (!replaceMudaTagNote(m_db, m_session, stepId, type, text))
            return;
        change.after = findMudaTag(m_db, m_session, stepId, type);
        if (m_history)
            m_history->record(std::make_unique<WasteTagCommand>(m_db, WasteTagCommand::Kind::Note, change,
                                                                forgetTyped(key)));
    });
    if (!stored) {
        // The field must not show a note that is not stored.
        m_typed.remove(key);
        Q_EMIT tagsChanged();
    }
}

} // namespace taktora::analysis

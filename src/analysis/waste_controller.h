#pragma once
#include "analysis/waste_summary.h"
#include "store/edit_history.h"
#include "store/muda_tag_ops.h"

#include <memory>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <utility>
#include <vector>

namespace taktora::analysis {

// The waste panel's state and writes: the recording's tags through a live
// query, the notes typed in this view, and toggling and note edits. Every
// edit is kept in the edit history for undo. A write that fails is announced
// and leaves the stored state on screen.
class WasteController : public QObject {
    Q_OBJECT
public:
    explicit WasteController(Database& db, QObject* parent = nullptr);
    ~WasteController() override;

    // The recording and its steps in step order (only ids and count are used).
    void setRecording(Id sessionId, const std::vector<Step>& steps);
    Id sessionId() const { return m_session; }
    // The page's history; until one is set the controller keeps its own.
    void setHistory(EditHistory* history);
    EditHistory& history() const { return *m_history; }

    const MudaTagList& tags() const;
    bool isMarked(Id stepId, const QString& type) const;
    // What the note field shows: the text typed in this view, else the stored note.
    QString noteText(Id stepId, const QString& type) const;
    WasteSummary summary() const;

    // Removes the tag of (step, type) and forgets its typed note, or adds one
    // with the note typed for it. Steps without an id are ignored.
    void toggle(Id stepId, const QString& type);
    // Remembers the text and, where the tag exists, stores it as its note.
    void editNote(Id stepId, const QString& type, const QString& text);

Q_SIGNALS:
    void tagsChanged();
    void writeFailed(const QString& message);

private:
    using Pair = std::pair<Id, QString>;
    void reindex();
    bool write(const std::function<void()>& work);
    std::function<void()> forgetTyped(const Pair& key);

    Database& m_db;
    QPointer<EditHistory> m_history;
    Id m_session = 0;
    int m_stepCount = 0;
    std::unique_ptr<LiveQuery<MudaTagList>> m_tags;
    QHash<Pair, int> m_index; // (step, type) -> position in tags()
    QHash<Pair, QString> m_typed;
};

} // namespace taktora::analysis

/*
 * Keeps one calculator screen's state, loads it from preferences on construction and writes the
 * whole state back as JSON after each change. Every change goes through replace. It skips equal
 * states, recomputes the demo flag, persists, then emits stateChanged. setState and editState
 * differ only in which base state the updater receives. Scenario operations run their database
 * call inside whileBusy, which turns store exceptions into catalog Errors. The stored state must
 * be parsed before takePendingLink runs, because a link already in the stored state blocks the
 * pending one.
 */
#include "calculator/calc_state_holder.h"

#include "i18n/catalog.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/error.h"
#include "store/preferences.h"

#include <QDebug>

namespace taktora::calc {
namespace {

// A scenario failure as the screen shows it: the catalog's sentence with the
// store's reason.
Error scenarioError(const char* key, const std::exception& cause) {
    // Builds the message from the catalog key in namespace calculator and passes the store's
    // exception text as the parameter named error.
    return Error(i18n::tr(QString::fromLatin1(key),
                          {{QStringLiteral("error"), QString::fromUtf8(cause.what())}},
                          QStringLiteral("calculator")));
}

} // namespace

CalcStateHolder::CalcStateHolder(Database& db, Preferences& prefs, QObject* parent)
    : QObject(parent), m_db(db), m_prefs(prefs), m_state(demoState()) {
    // With no stored entry the demo state stays. A present entry is parsed and merged with the
    // demo state.
    if (const auto text = m_prefs.value(PrefKey::CalcState)) {
        try {
            const Json stored = Json::parse(toStd(*text));
            // Valid JSON that is not an object, such as an array or a number, is ignored without a
            // warning.
            if (stored.is_object())
                m_state = mergeStoredState(stored, demoState());
        } catch (const Json::exception& e) {
            // The demo state is shown; the next change replaces the entry.
            qWarning().noquote() << "[Calculator] Stored state ignored:" << e.what();
        }
    }
    // The demo flag comes from the content, so a stored state equal to the demo counts as demo.
    m_demo = isDemoState(m_state);
    // Runs last so that the pending link lands on the loaded state and is persisted through
    // setState.
    takePendingLink();
}

void CalcStateHolder::takePendingLink() {
    const auto pending = m_prefs.value(PrefKey::CalcLinkedSession);
    // The pending link is taken only when the state has no link of its own. Otherwise the entry
    // stays stored.
    if (!pending || m_state.linkedSessionId)
        return;
    bool ok = false;
    // For example, " 42 " trims to 42 and is taken, while "abc" or "0" leaves the entry in place.
    const Id id = pending->trimmed().toLongLong(&ok);
    if (!ok || id <= 0)
        return;
    // The entry is removed before setState, so the link is consumed only once.
    m_prefs.remove(PrefKey::CalcLinkedSession);
    setState([id](CalcState s) {
        s.linkedSessionId = id;
        return s;
    });
}

void CalcStateHolder::replace(CalcState next) {
    // Equal states cause no write and no signal.
    if (next == m_state)
        return;
    m_state = std::move(next);
    m_demo = isDemoState(m_state);
    persist();
    Q_EMIT stateChanged();
}

void CalcStateHolder::persist() {
    m_prefs.setValue(PrefKey::CalcState, toQString(toJson(m_state).dump()));
}

void CalcStateHolder::setState(const Updater& update) {
    replace(update(m_state));
}

void CalcStateHolder::editState(const Updater& update) {
    // While the demo is shown the updater receives the empty state, so the first typed value
    // clears all demo figures at once.
    replace(update(m_demo ? emptyState() : m_state));
}

void CalcStateHolder::resetState() {
    // The entry is removed and then rewritten with the demo state. Unlike replace, this emits even
    // when the demo was already shown.
    m_prefs.remove(PrefKey::CalcState);
    m_state = demoState();
    m_demo = true;
    persist();
    Q_EMIT stateChanged();
}

void CalcStateHolder::setBusy(bool busy) {
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged(busy);
}

// The flag is lowered on both paths and the exception is rethrown unchanged.
void CalcStateHolder::whileBusy(const std::function<void()>& operation) {
    setBusy(true);
    try {
        operation();
    } catch (...) {
        setBusy(false);
        throw;
    }
    setBusy(false);
}

Id CalcStateHolder::saveSnapshot(const QString& typedName) {
    Id id = 0;
    whileBusy([&] {
        try {
            id = insertSnapshot(m_db, snapshotName(typedName, nowMs()), m_state);
        } catch (const std::exception& e) {
            // Any std::exception from the store becomes a catalog Error, and m_state is left
            // untouched.
            throw scenarioError("calc.errors.snapshotSave", e);
        }
    });
    return id;
}

bool CalcStateHolder::loadSnapshot(Id id) {
    std::optional<CalcState> loaded;
    whileBusy([&] {
        try {
            loaded = readSnapshotState(m_db, id);
        } catch (const std::exception& e) {
            throw scenarioError("calc.errors.snapshotLoad", e);
        }
    });
    if (!loaded)
        return false;
    // Goes through replace, so a loaded snapshot is persisted and signalled, and the demo flag is
    // recomputed.
    replace(std::move(*loaded));
    return true;
}

void CalcStateHolder::deleteSnapshot(Id id) {
    whileBusy([&] {
        try {
            removeSnapshot(m_db, id);
        } catch (const std::exception& e) {
            throw scenarioError("calc.errors.snapshotDelete", e);
        }
    });
}

std::vector<SnapshotInfo> CalcStateHolder::listSnapshots() {
    std::vector<SnapshotInfo> list;
    whileBusy([&] {
        try {
            list = readSnapshots(m_db);
        } catch (const std::exception& e) {
            throw scenarioError("calc.errors.snapshotList", e);
        }
    });
    return list;
}

void CalcStateHolder::linkSession(Id sessionId) {
    // Uses setState, so linking never swaps in the empty state while the demo is shown.
    setState([sessionId](CalcState s) {
        s.linkedSessionId = sessionId;
        return s;
    });
}

void CalcStateHolder::unlinkSession() {
    setState([](CalcState s) {
        s.linkedSessionId.reset();
        return s;
    });
}

} // namespace taktora::calc

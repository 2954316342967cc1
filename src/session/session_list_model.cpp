/*
 * Backs a list view of recorded sessions with a live store query and a search filter. Each store
 * update rebuilds m_all in readStore, reusing a session's search key while its texts are
 * unchanged. passing picks the rows the search lets through, and show brings the shown m_rows to
 * that list, with row-level signals where it can and otherwise with a model reset. A new search
 * text always resets. A rename is written to the store and shown at once, ahead of the query's
 * next update.
 */
#include "session/session_list_model.h"

#include "store/error.h"
#include "store/queries.h"
#include "store/session_ops.h"
#include "store/text_clean.h"

#include <QHash>
#include <QSet>

namespace taktora {

namespace {

// Beyond this many separate row moves a reset is cheaper for the view.
constexpr int kMaxStepwiseRanges = 32;

// readStore reuses the search key, and showStepwise skips dataChanged, when these four texts
// match.
bool sameTexts(const Session& a, const Session& b) {
    return a.prozess == b.prozess && a.aufnahmedatum == b.aufnahmedatum && a.mitarbeiter == b.mitarbeiter &&
           a.coach == b.coach;
}

} // namespace

SessionListModel::SessionListModel(Database& db, QObject* parent) : QAbstractListModel(parent), m_db(db) {
    m_query = watchSessions(m_db);
    connect(m_query.get(), &LiveQueryBase::updated, this, [this] {
        readStore();
        show(passing(), true);
    });
    connect(m_query.get(), &LiveQueryBase::failed, this, &SessionListModel::readFailed);
    readStore();
    // Set without reset signals, as no view can be attached while the constructor runs.
    m_rows = passing();
}

SessionListModel::~SessionListModel() = default;

int SessionListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SessionListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Session& s = m_rows[size_t(index.row())].session;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
    case ProcessRole:
        return s.prozess;
    case IdRole:
        return QVariant::fromValue<qlonglong>(s.id);
    case DateRole:
        return s.aufnahmedatum;
    case EmployeeRole:
        return s.mitarbeiter;
    case CoachRole:
        return s.coach;
    default:
        return {};
    }
}

bool SessionListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    Session& s = m_rows[size_t(index.row())].session;
    const QString name = value.toString().trimmed();
    // A blank or unchanged name writes nothing and reports false.
    if (name.isEmpty() || name == s.prozess)
        return false;
    try {
        // A false answer from the store leaves the row as it is; a store Error is passed on
        // through renameFailed.
        if (!renameSession(m_db, s.id, name))
            return false;
    } catch (const Error& e) {
        Q_EMIT renameFailed(e.message());
        return false;
    }
    // Shown at once; the store's own answer follows on the next turn of the event loop.
    s.prozess = cleanText(name, kNameLimit);
    // The key is rebuilt so the search matches the new name before the store's update arrives.
    m_rows[size_t(index.row())].key = SessionSearch::keyOf(s);
    Q_EMIT dataChanged(index, index);
    return true;
}

Qt::ItemFlags SessionListModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemNeverHasChildren;
}

QHash<int, QByteArray> SessionListModel::roleNames() const {
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(IdRole, "id");
    names.insert(ProcessRole, "process");
    names.insert(DateRole, "date");
    names.insert(EmployeeRole, "employee");
    names.insert(CoachRole, "coach");
    return names;
}

void SessionListModel::setSearchText(const QString& text) {
    if (text == m_search.text())
        return;
    m_search = SessionSearch(text);
    // A new search always resets the view, since stepwise is false here.
    show(passing(), false);
}

QModelIndex SessionListModel::indexOfId(Id id) const {
    // Searches the shown rows in order; a session filtered out by the search gives an invalid
    // index.
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].session.id == id)
            return index(int(i));
    }
    return {};
}

void SessionListModel::readStore() {
    // Folding is the costly part: keep the keys of sessions whose texts did not change.
    QHash<Id, const Row*> before;
    // Pointers into the old m_all stay valid only while it lives, so the new rows are built apart
    // and swapped in at the end.
    before.reserve(qsizetype(m_all.size()));
    for (const Row& r : m_all)
        before.insert(r.session.id, &r);
    std::vector<Row> all;
    all.reserve(m_query->result().size());
    for (const Session& s : m_query->result()) {
        const Row* old = before.value(s.id);
        all.push_back({s, old && sameTexts(old->session, s) ? old->key : SessionSearch::keyOf(s)});
    }
    m_all = std::move(all);
}

std::vector<SessionListModel::Row> SessionListModel::passing() const {
    // With no search offered, or a blank search, every stored row passes.
    if (!searchOffered() || m_search.isBlank())
        return m_all;
    std::vector<Row> out;
    for (const Row& r : m_all) {
        if (m_search.matches(r.key))
            out.push_back(r);
    }
    return out;
}

void SessionListModel::show(std::vector<Row> next, bool stepwise) {
    if (!stepwise || !showStepwise(next)) {
        beginResetModel();
        m_rows = std::move(next);
        endResetModel();
    }
    // Sent after either path, so summaries follow each shown change.
    Q_EMIT summaryChanged();
}

bool SessionListModel::showStepwise(std::vector<Row>& next) {
    QSet<Id> nextIds;
    nextIds.reserve(qsizetype(next.size()));
    for (const Row& r : next)
        nextIds.insert(r.session.id);
    QSet<Id> shownIds;
    shownIds.reserve(qsizetype(m_rows.size()));
    for (const Row& r : m_rows)
        shownIds.insert(r.session.id);

    // The rows that stay must keep their order, and the moves must be few.
    std::vector<Id> stayBefore;
    std::vector<Id> stayAfter;
    // Counts each run of consecutive shown rows that leave and each run of new rows that arrive.
    // With shown a b c d e against next a c f e, b and d are two runs and f is one, so 3 ranges;
    // the kept rows read a c e on both sides.
    int ranges = 0;
    bool inRun = false;
    for (const Row& r : m_rows) {
        const bool stays = nextIds.contains(r.session.id);
        if (stays)
            stayBefore.push_back(r.session.id);
        ranges += !stays && !inRun;
        inRun = !stays;
    }
    inRun = false;
    for (const Row& r : next) {
        const bool stays = shownIds.contains(r.session.id);
        if (stays)
            stayAfter.push_back(r.session.id);
        ranges += !stays && !inRun;
        inRun = !stays;
    }
    // Kept rows in another relative order would need moves, so that case and too many ranges fall
    // back to a reset.
    if (stayBefore != stayAfter || ranges > kMaxStepwiseRanges)
        return false;

    // Removals from the end, so earlier row numbers stay valid.
    for (int last = int(m_rows.size()) - 1; last >= 0;) {
        if (nextIds.contains(m_rows[size_t(last)].session.id)) {
            --last;
            continue;
        }
        int first = last;
        // Widens the run upwards, so one beginRemoveRows covers it all.
        while (first > 0 && !nextIds.contains(m_rows[size_t(first - 1)].session.id))
            --first;
        beginRemoveRows({}, first, last);
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
        endRemoveRows();
        last = first - 1;
    }
    // Insertions front to back; the kept rows now stand in the order of `next`.
    for (size_t i = 0; i < next.size();) {
        if (shownIds.contains(next[i].session.id)) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < next.size() && !shownIds.contains(next[end].session.id))
            ++end;
        // Rows before i already match next, so i is also the row number in m_rows. In the example,
        // a c e gets f at 2 and becomes a c f e.
        beginInsertRows({}, int(i), int(end) - 1);
        m_rows.insert(m_rows.begin() + qsizetype(i), next.begin() + qsizetype(i),
                      next.begin() + qsizetype(end));
        endInsertRows();
        i = end;
    }
    // Kept rows whose texts changed.
    for (size_t i = 0; i < next.size(); ++i) {
        // m_rows now holds the ids of next in the same places. Each row takes next's copy with its
        // fresh key, and only rows with changed texts signal.
        const bool changed = !sameTexts(m_rows[i].session, next[i].session);
        m_rows[i] = std::move(next[i]);
        if (changed)
            Q_EMIT dataChanged(index(int(i)), index(int(i)));
    }
    return true;
}

} // namespace taktora

#pragma once
#include "session/session_search.h"
#include "store/live_query.h"
#include "store/records.h"

#include <memory>
#include <QAbstractListModel>
#include <vector>

namespace taktora {

class Database;

// The home screen's sessions, newest first, narrowed by the search text. It
// follows the stored sessions by itself; a store change moves only the rows
// that changed, so the current row and a rename in progress survive it.
class SessionListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        ProcessRole,
        DateRole,
        EmployeeRole,
        CoachRole,
    };

    explicit SessionListModel(Database& db, QObject* parent = nullptr);
    ~SessionListModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Qt::EditRole renames: a trimmed, non-empty, changed name is stored; anything else changes nothing.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The search only applies while the field is offered (from kSearchFromSessions sessions on).
    void setSearchText(const QString& text);
    QString searchText() const { return m_search.text(); }
    bool searchOffered() const { return totalCount() >= kSearchFromSessions; }
    // Whether a search hides every session.
    bool nothingMatches() const { return searchOffered() && !m_search.isBlank() && m_rows.empty(); }

    // Every stored session, passing the search or not.
    int totalCount() const { return int(m_all.size()); }
    const Session& session(int row) const { return m_rows.at(size_t(row)).session; }
    QModelIndex indexOfId(Id id) const;

Q_SIGNALS:
    // The store's sessions or the search changed what the screen shows around the list.
    void summaryChanged();
    // Reading the stored sessions failed; the message is readable.
    void readFailed(const QString& message);
    // A rename could not be stored; the message is readable.
    void renameFailed(const QString& message);

private:
    struct Row {
        Session session;
        SessionSearchKey key;
    };

    void readStore();
    std::vector<Row> passing() const;
    // Moves the shown rows to `next`: row by row where the order of the kept rows allows, else by a reset.
    void show(std::vector<Row> next, bool stepwise);
    bool showStepwise(std::vector<Row>& next);

    Database& m_db;
    std::unique_ptr<LiveQuery<std::vector<Session>>> m_query;
    SessionSearch m_search;
    std::vector<Row> m_all;
    std::vector<Row> m_rows;
};

} // namespace taktora

#pragma once
#include "store/live_query.h"
#include "store/records.h"

#include <memory>
#include <QAbstractListModel>
#include <vector>

namespace taktora {
class Database;
}

namespace taktora::workflow {

// The choices of the block form's session link: first "no session", then
// every session newest first as "process — date". Follows the store.
class SessionChoiceModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int IdRole = Qt::UserRole + 1; // 0 for "no session"

    SessionChoiceModel(Database& db, QString noSessionText, QObject* parent = nullptr);
    ~SessionChoiceModel() override;

    void setNoSessionText(const QString& text);
    // The row of a session id (0 for none or an unknown id).
    int rowOf(Id sessionId) const;
    Id idAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    void apply();

    QString m_noSession;
    std::unique_ptr<LiveQuery<std::vector<Session>>> m_query;
    std::vector<Session> m_sessions;
};

} // namespace taktora::workflow

/*
 * A list model of the session-link choices. Row 0 is the no-session text, and row n is session n -
 * 1 of the live query result. apply replaces the whole list through a model reset on each query
 * update, so rows returned by rowOf and ids returned by idAt hold only until the next update.
 */
#include "workflow/session_choice_model.h"

#include "store/queries.h"

namespace taktora::workflow {

SessionChoiceModel::SessionChoiceModel(Database& db, QString noSessionText, QObject* parent)
    : QAbstractListModel(parent), m_noSession(std::move(noSessionText)) {
    m_query = watchSessions(db);
    connect(m_query.get(), &LiveQueryBase::updated, this, &SessionChoiceModel::apply);
    // The current result is read once at construction, so the model is filled before the first
    // update arrives.
    m_sessions = m_query->result();
}

SessionChoiceModel::~SessionChoiceModel() = default;

void SessionChoiceModel::apply() {
    beginResetModel();
    m_sessions = m_query->result();
    endResetModel();
}

void SessionChoiceModel::setNoSessionText(const QString& text) {
    m_noSession = text;
    // Only row 0 shows this text, so only that row is reported as changed.
    Q_EMIT dataChanged(index(0), index(0));
}

int SessionChoiceModel::rowOf(Id sessionId) const {
    for (size_t i = 0; i < m_sessions.size(); ++i)
        if (m_sessions[i].id == sessionId)
            return int(i) + 1;
    return 0;
}

Id SessionChoiceModel::idAt(int row) const {
    // Row 0 and any out-of-range row give id 0, the no-session choice.
    return row >= 1 && row <= int(m_sessions.size()) ? m_sessions[size_t(row - 1)].id : 0;
}

int SessionChoiceModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_sessions.size()) + 1;
}

QVariant SessionChoiceModel::data(const QModelIndex& index, int role) const {
    // checkIndex rejects out-of-range or foreign indexes before the session vector is indexed.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == IdRole)
        return QVariant::fromValue<qint64>(idAt(index.row()));
    // The accessible text is the same as the display text.
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    if (index.row() == 0)
        return m_noSession;
    const Session& s = m_sessions[size_t(index.row() - 1)];
    return QString(s.prozess + QStringLiteral(" — ") + s.aufnahmedatum);
}

} // namespace taktora::workflow

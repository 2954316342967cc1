/*
 * Holds up to kMaxEntries reflections for a list view and works out every shown value on demand in
 * data(). setReflections resets the whole model. setMarks and retranslate only emit dataChanged
 * over all rows, because the marks and the translated texts are read again when a view asks. An
 * edited or deleting id of 0 means nothing is marked.
 */
#include "coaching/ui/history_model.h"

#include "app/services.h"
#include "coaching/answer_preview.h"

namespace taktora {

HistoryModel::HistoryModel(const ShellServices& services, QObject* parent)
    : QAbstractListModel(parent), m_services(services) {}

void HistoryModel::setReflections(const ReflectionList& list) {
    beginResetModel();
    // Only the first kMaxEntries are copied; a list of 45 keeps entries 0 to 29.
    m_rows.assign(list.begin(), list.begin() + std::min<size_t>(list.size(), kMaxEntries));
    endResetModel();
}

void HistoryModel::setMarks(Id edited, Id deleting) {
    // Returning early when neither mark changed avoids repainting every row.
    if (edited == m_edited && deleting == m_deleting)
        return;
    m_edited = edited;
    m_deleting = deleting;
    // On an empty model index(rowCount() - 1) would be invalid, so no signal is sent. Only the
    // roles that depend on the marks are named.
    if (!m_rows.empty())
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {EditedRole, BusyRole, DeleteBlockedRole});
}

void HistoryModel::retranslate() {
    if (!m_rows.empty())
        Q_EMIT dataChanged(index(0), index(rowCount() - 1));
}

int HistoryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QStringList HistoryModel::linesOf(const Reflection& r) const {
    const Texts tr(m_services, QStringLiteral("coaching"));
    const std::pair<const char*, const QString*> parts[] = {{"page.targetStateLabel", &r.targetState},
                                                            {"page.experimentLabel", &r.nextExperiment},
                                                            {"page.obstacleLabel", &r.obstacles}};
    QStringList out;
    // Lines follow the fixed order target state, experiment, obstacle, and blank answers are
    // skipped. An entry with all three blank has no lines, which also makes its card shorter.
    for (const auto& [label, answer] : parts)
        if (!answer->trimmed().isEmpty())
            out << tr(label) + coaching::previewLine(*answer, kLineLimit);
    return out;
}

QVariant HistoryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Reflection& r = *m_rows[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return r.date;
    case LinesRole:
        return linesOf(r);
    case ReflectionIdRole:
        return QVariant::fromValue<qint64>(r.id);
    case EditedRole:
        return r.id == m_edited;
    case BusyRole:
        return r.id == m_deleting;
    case DeleteBlockedRole:
        // Any pending delete blocks deleting on every row, not just the row being deleted.
        return m_deleting != 0;
    case Qt::AccessibleTextRole:
        return (QStringList{r.date} + linesOf(r)).join(QStringLiteral(". "));
    case Qt::AccessibleDescriptionRole:
        return m_services.tr(QStringLiteral("page.historyEntryHint"), {}, QStringLiteral("coaching"));
    default:
        return {};
    }
}

} // namespace taktora

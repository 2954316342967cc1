#pragma once
#include "store/reflection_queries.h"

#include <QAbstractListModel>
#include <QStringList>

namespace taktora {

class ShellServices;

// "Previous Coaching Entries": the first 30 entries of the list, each with
// its date and the first lines of its target condition, experiment and obstacle.
class HistoryModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int kMaxEntries = 30;
    static constexpr int kLineLimit = 70;
    enum Role { ReflectionIdRole = Qt::UserRole + 1, LinesRole, EditedRole, BusyRole, DeleteBlockedRole };

    explicit HistoryModel(const ShellServices& services, QObject* parent = nullptr);

    void setReflections(const ReflectionList& list);
    // The entry loaded in the form (highlighted) and the one being deleted.
    void setMarks(Id edited, Id deleting);
    void retranslate();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QStringList linesOf(const Reflection& r) const;

    const ShellServices& m_services;
    ReflectionList m_rows;
    Id m_edited = 0;
    Id m_deleting = 0;
};

} // namespace taktora

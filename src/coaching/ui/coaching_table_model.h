#pragma once
#include "coaching/coaching_columns.h"
#include "store/reflection_queries.h"

#include <QAbstractTableModel>
#include <QPixmap>
#include <vector>

namespace taktora {

class ShellServices;

// One row per reflection in list order. Columns: the date, the chosen
// columns in catalogue order, the actions. Cell texts are made when the view
// asks for them, so a new list costs only its copy.
class CoachingTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role { ReflectionIdRole = Qt::UserRole + 1, BusyRole, AnswerRole };

    explicit CoachingTableModel(const ShellServices& services, QObject* parent = nullptr);

    void setReflections(ReflectionList list);
    void setColumns(std::vector<coaching::CoachingColumn> columns, coaching::CoachingDomain domain);
    // The entry whose delete runs (0: none): its row is busy, every delete is disabled.
    void setDeleting(Id id);
    Id deleting() const { return m_deleting; }
    // Labels, colours and number formats follow the language and the theme.
    void refreshLook();

    static constexpr int kDateColumn = 0;
    int actionsColumn() const { return int(m_columns.size()) + 1; }
    // The chosen column shown at `section`; null for the date and the actions.
    const coaching::CoachingColumn* columnAt(int section) const;
    ReflectionPtr reflectionAt(int row) const;
    const ReflectionList& reflections() const { return m_rows; }
    // Full label of a chosen column (the answer dialog's title, the chooser's boxes).
    QString fullLabel(const coaching::CoachingColumn& column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString shortLabel(const coaching::CoachingColumn& column) const;
    QVariant cell(const Reflection& r, const coaching::CoachingColumn& column, int role) const;

    const ShellServices& m_services;
    ReflectionList m_rows;
    std::vector<coaching::CoachingColumn> m_columns;
    coaching::CoachingDomain m_domain = coaching::CoachingDomain::Production;
    Id m_deleting = 0;
    bool m_decimalComma = false;
    QPixmap m_dots[3]; // green, yellow, red
    QString m_none;
};

} // namespace taktora

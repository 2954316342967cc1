#pragma once
#include "analysis/dashboard_tables.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

namespace taktora::analysis {

// The rows of a dashboard table widget: cells coloured by their tone, rows
// tinted by theirs, cut texts with their whole text as tooltip.
class DashboardTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // `headers` empty: fixed rows of two cells without a header.
    void setContent(const QStringList& headers, std::vector<std::vector<TableCell>> rows,
                    std::vector<Tone> rowTones);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList m_headers;
    std::vector<std::vector<TableCell>> m_rows;
    std::vector<Tone> m_rowTones;
    int m_columns = 0;
};

} // namespace taktora::analysis

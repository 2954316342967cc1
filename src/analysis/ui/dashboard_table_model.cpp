/*
 * Holds a table's headers, rows of cells and one tone per row, all replaced together by setContent
 * inside a model reset. data maps each cell's text, tooltip and tone to the display, tooltip,
 * accessibility, colour, background and font roles. For the text colour a cell's own tone wins
 * over its row's; the background follows only the row's tone.
 */
#include "analysis/ui/dashboard_table_model.h"

#include "app/theme.h"

#include <algorithm>
#include <QFont>

namespace taktora::analysis {

void DashboardTableModel::setContent(const QStringList& headers, std::vector<std::vector<TableCell>> rows,
                                     std::vector<Tone> rowTones) {
    beginResetModel();
    m_headers = headers;
    m_rows = std::move(rows);
    m_rowTones = std::move(rowTones);
    // Tones are padded with Neutral or cut to the row count, so data can index them by row without
    // a bounds check.
    m_rowTones.resize(m_rows.size(), Tone::Neutral);
    // The column count is the widest of the headers and all rows: 3 headers and a row of 4 cells
    // give 4 columns, and shorter rows leave empty cells.
    m_columns = int(headers.size());
    for (const auto& row : m_rows)
        m_columns = std::max(m_columns, int(row.size()));
    endResetModel();
}

int DashboardTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DashboardTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns;
}

QVariant DashboardTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const auto& row = m_rows[size_t(index.row())];
    // Cells past a short row's end return nothing for every role.
    if (index.column() >= int(row.size()))
        return {};
    const TableCell& cell = row[size_t(index.column())];
    const Tone rowTone = m_rowTones[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return cell.text;
    case Qt::ToolTipRole:
        // An empty tooltip returns an invalid variant so no tooltip shows, while the accessible
        // text below falls back to the cell text.
        return cell.tooltip.isEmpty() ? QVariant() : QVariant(cell.tooltip);
    case Qt::AccessibleTextRole:
        return cell.tooltip.isEmpty() ? cell.text : cell.tooltip;
    case Qt::ForegroundRole: {
        const Tone tone = cell.tone != Tone::Neutral ? cell.tone : rowTone;
        if (tone == Tone::Muted)
            return theme::colors().textMuted;
        const QColor c = toneColor(tone);
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::BackgroundRole: {
        QColor c = toneColor(rowTone);
        if (!c.isValid())
            return {};
        // The row tone's colour is reused as a translucent tint, a little stronger on the dark
        // theme.
        c.setAlpha(theme::isDark() ? 0x30 : 0x22);
        return c;
    }
    case Qt::FontRole:
        // Only a cell's own tone sets the heavier weight; a tone on the row alone leaves the font
        // as it is.
        if (cell.tone == Tone::Good || cell.tone == Tone::Warning || cell.tone == Tone::Bad) {
            QFont f;
            f.setWeight(QFont::DemiBold);
            return f;
        }
        return {};
    default:
        return {};
    }
}

QVariant DashboardTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns)
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return section < m_headers.size() ? QVariant(m_headers[section]) : QVariant();
    return {};
}

} // namespace taktora::analysis

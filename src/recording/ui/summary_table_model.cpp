/*
 * Turns a recording's steps and their summary figures into a table. There is one row per step plus
 * a final total row; the columns are the name, the cycles of the current page, and three
 * statistics columns headed avg, min and max. setRecording copies the times and marks excluded and
 * outlier cells in one model reset. setFirstVisible only shifts which cycles the page shows.
 * widestTexts gives the column-fitting code the texts that decide each column's width.
 */
#include "recording/ui/summary_table_model.h"

#include "app/theme.h"
#include "recording/duration_format.h"
#include "recording/work_measurement.h"

#include <algorithm>
#include <QFont>

namespace taktora {

namespace {
// Shown for a cell with no value: an untimed cycle, a step without statistics, a zero total.
const QString kEmpty = QStringLiteral("--");
const QString kStar = QStringLiteral("★ ");
// Both prefixes are measured in widestTexts, so the columns leave room for them.
const QString kOutlierMark = QStringLiteral("⚠ ");

QFont boldFont() {
    QFont f;
    f.setBold(true);
    return f;
}
} // namespace

SummaryTableModel::SummaryTableModel(Translate translate, QObject* parent)
    : QAbstractTableModel(parent), m_tr(std::move(translate)) {}

void SummaryTableModel::setRecording(const std::vector<Step>& displayed, const SummaryFigures& figures,
                                     int cycleCount) {
    beginResetModel();
    m_cycleCount = std::max(0, cycleCount);
    m_rows.resize(displayed.size());
    for (std::size_t i = 0; i < displayed.size(); ++i) {
        const Step& step = displayed[i];
        Row& row = m_rows[i];
        row.name = step.name;
        // -1 marks a cycle with no measurement; timeCell shows it as "--", and widestTexts passes
        // over it because its search starts at 0.
        row.times.assign(static_cast<std::size_t>(m_cycleCount), -1.0);
        row.marks.assign(row.times.size(), Mark::None);
        // Measurements past the cycle count are dropped; cycles with none stay -1.
        const std::size_t end = std::min(step.measurements.size(), row.times.size());
        for (std::size_t c = 0; c < end; ++c) {
            if (const auto& m = step.measurements[c]) {
                row.times[c] = std::max(0.0, m->deltaMs);
                if (m->excluded)
                    row.marks[c] = Mark::Excluded;
            }
        }
        // Outlier marks are set after the exclusions, so a time that is both shows as an outlier;
        // candidates outside the cycle range are skipped.
        for (int c : outlierCandidates(step.measurements)) {
            if (c >= 0 && static_cast<std::size_t>(c) < row.marks.size())
                row.marks[static_cast<std::size_t>(c)] = Mark::Outlier;
        }
        // Statistics pair with steps by position; a step without an entry gets empty stats and
        // shows "--".
        row.stats = i < figures.stepStats.size() ? figures.stepStats[i] : StepStats{};
    }
    m_totals = figures.cycleTotalsMs;
    // Padded with 0 or cut to one total per cycle, so the index from cycleOf is always in range.
    m_totals.resize(static_cast<std::size_t>(m_cycleCount), 0.0);
    m_fastestMs = figures.displayed.fastestPossibleMs;
    // Re-clamped because the cycle count may have shrunk.
    m_first = std::clamp(m_first, 0, std::max(0, m_cycleCount - kSummaryVisibleCycles));
    endResetModel();
}

void SummaryTableModel::setFirstVisible(int first) {
    // Since first never passes N−k, the number of visible cycles, and so the column count, does
    // not change with the page, and change signals suffice instead of a reset. Example: k = 3, N =
    // 7 allows first 0..4, always with three cycle columns.
    first = std::clamp(first, 0, std::max(0, m_cycleCount - kSummaryVisibleCycles));
    if (first == m_first)
        return;
    m_first = first;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void SummaryTableModel::refreshLook() {
    if (columnCount() > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int SummaryTableModel::visibleCycles() const {
    // The current page's cycles: k = 3, first = 0, N = 2 gives 2.
    return std::max(0, std::min(m_first + kSummaryVisibleCycles, m_cycleCount) - m_first);
}

int SummaryTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size()) + 1;
}

int SummaryTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kFirstCycleColumn + visibleCycles() + 3;
}

int SummaryTableModel::cycleOf(int column) const {
    const int offset = column - kFirstCycleColumn;
    // Gives the 0-based cycle shown, or -1 for the name and statistics columns; with first = 4 the
    // first cycle column is cycle 4, headed Z5.
    return offset >= 0 && offset < visibleCycles() ? m_first + offset : -1;
}

QVariant SummaryTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::TextAlignmentRole) {
        if (index.column() == 0)
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (index.row() == totalRow())
        return totalCell(index.column(), role);
    return stepCell(m_rows[static_cast<std::size_t>(index.row())], index.column(), role);
}

QVariant SummaryTableModel::stepCell(const Row& row, int column, int role) const {
    if (column == 0) {
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole || role == Qt::AccessibleTextRole)
            return row.name;
        return {};
    }
    const int cycle = cycleOf(column);
    if (cycle >= 0)
        return timeCell(row, cycle, role);
    const bool none = row.stats.count == 0;
    // Only the min statistic is colored, and only when the step has measurements.
    if (role == Qt::ForegroundRole && column == minColumn() && !none)
        return theme::colors().success;
    if (role != Qt::DisplayRole)
        return {};
    if (none)
        return kEmpty;
    if (column == avgColumn())
        return formatSeconds(row.stats.avgMs);
    if (column == minColumn())
        return formatSeconds(row.stats.minMs);
    return formatSeconds(row.stats.maxMs);
}

QVariant SummaryTableModel::timeCell(const Row& row, int cycle, int role) const {
    const double ms = row.times[static_cast<std::size_t>(cycle)];
    const Mark mark = row.marks[static_cast<std::size_t>(cycle)];
    // An excluded time is no measurement of the step: never its marked minimum.
    const bool marked = ms >= 0 && mark != Mark::Excluded && isMarkedMinimum(row.stats, ms);
    const QString shown = ms < 0 ? kEmpty : formatSeconds(ms);
    switch (role) {
    case Qt::DisplayRole:
        // The outlier mark is part of the text itself.
        return mark == Mark::Outlier ? kOutlierMark + shown : shown;
    case Qt::FontRole: {
        // Excluded times are struck through, never bold.
        if (mark != Mark::Excluded)
            return marked ? QVariant(boldFont()) : QVariant();
        QFont struck;
        struck.setStrikeOut(true);
        return QVariant(struck);
    }
    case Qt::ForegroundRole:
        if (mark == Mark::Excluded)
            return theme::colors().textMuted;
        if (mark == Mark::Outlier)
            return theme::colors().warning;
        return marked ? QVariant(theme::colors().success) : QVariant();
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        if (mark == Mark::Excluded)
            return m_tr("workStandard.excludedTip");
        if (mark == Mark::Outlier)
            return m_tr("workStandard.outlierTip");
        return {};
    case Qt::AccessibleTextRole:
        if (mark == Mark::Excluded)
            return QString(shown + QStringLiteral(" (") + m_tr("workStandard.excluded") + QLatin1Char(')'));
        if (mark == Mark::Outlier)
            return QString(shown + QStringLiteral(" (") + m_tr("workStandard.outlier") + QLatin1Char(')'));
        return shown;
    default:
        return {};
    }
}

QVariant SummaryTableModel::totalCell(int column, int role) const {
    if (role == Qt::FontRole)
        return boldFont();
    if (column == 0)
        return role == Qt::DisplayRole ? QVariant(m_tr("summaryTable.totalRow")) : QVariant();
    const int cycle = cycleOf(column);
    if (cycle >= 0) {
        if (role != Qt::DisplayRole)
            return {};
        const double total = m_totals[static_cast<std::size_t>(cycle)];
        // A zero total counts as none and shows "--".
        return total > 0 ? formatSeconds(total) : kEmpty;
    }
    if (column != minColumn())
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    if (role == Qt::ForegroundRole)
        return m_fastestMs > 0 ? QVariant(theme::colors().success) : QVariant();
    if (role == Qt::DisplayRole)
        return m_fastestMs > 0 ? kStar + formatSeconds(m_fastestMs) : kEmpty;
    return {};
}

QStringList SummaryTableModel::widestTexts(int column) const {
    // Digits share one width in the fonts used, so the largest value is the widest figure.
    double largest = 0;
    const int cycle = cycleOf(column);
    for (const Row& row : m_rows) {
        if (cycle >= 0)
            largest = std::max(largest, row.times[static_cast<std::size_t>(cycle)]);
        else if (row.stats.count > 0)
            largest = std::max({largest, row.stats.avgMs, row.stats.maxMs});
    }
    bool outlier = false;
    if (cycle >= 0) {
        // The cycle total sits in the same column, so it counts toward the width.
        largest = std::max(largest, m_totals[static_cast<std::size_t>(cycle)]);
        for (const Row& row : m_rows)
            outlier = outlier || row.marks[static_cast<std::size_t>(cycle)] == Mark::Outlier;
    }
    QStringList texts{formatSeconds(largest)};
    if (outlier)
        texts << kOutlierMark + formatSeconds(largest);
    if (column == minColumn() && m_fastestMs > 0)
        texts << kStar + formatSeconds(m_fastestMs);
    return texts;
}

QVariant SummaryTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue((section == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    if (role == Qt::ForegroundRole)
        return section == minColumn() ? theme::colors().success : theme::colors().textMuted;
    if (role != Qt::DisplayRole)
        return {};
    if (section == 0)
        return m_tr("summary.step");
    const int cycle = cycleOf(section);
    if (cycle >= 0)
        return QStringLiteral("Z%1").arg(cycle + 1);
    if (section == avgColumn())
        return m_tr("summary.avg");
    if (section == minColumn())
        return m_tr("summary.min");
    return m_tr("summary.max");
}

} // namespace taktora

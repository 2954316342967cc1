/*
 * Table model of the work standard: one row per step and a trailing cycle row. setStandard pairs
 * steps with the standard's per-step entries by index and sums the observed means of timed steps
 * into the cycle mean, while normal and standard cycle times come straight from the WorkStandard.
 * Only step-row rating cells are editable; setData parses the text with commitRating and only
 * emits ratingCommitted, leaving the stored row as it is, so the shown rating changes once the
 * owner calls setStandard again.
 */
#include "recording/ui/work_standard_model.h"

#include "app/theme.h"
#include "recording/duration_format.h"
#include "recording/summary_settings_input.h"

#include <QFont>

namespace taktora {

namespace {
// Text shown for any time that was not measured.
const QString kEmpty = QStringLiteral("--");

QFont boldFont() {
    QFont f;
    f.setBold(true);
    return f;
}

// An untimed value shows "--" whatever its milliseconds hold.
QString timeText(double ms, bool timed) {
    return timed ? formatSeconds(ms) : kEmpty;
}
} // namespace

WorkStandardModel::WorkStandardModel(Translate translate, QObject* parent)
    : QAbstractTableModel(parent), m_tr(std::move(translate)) {}

void WorkStandardModel::setStandard(const std::vector<Step>& steps, const WorkStandard& standard) {
    beginResetModel();
    // Existing rows are reused; each field is assigned below, so nothing from the previous
    // recording remains.
    m_rows.resize(steps.size());
    m_meanCycleMs = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Row& row = m_rows[i];
        row.id = steps[i].id;
        row.name = steps[i].name;
        // A step beyond the end of standard.steps gets a default-constructed StepStandard.
        row.standard = i < standard.steps.size() ? standard.steps[i] : StepStandard{};
        // Only timed steps count toward the cycle mean; steps with means of 1200 and 800 ms plus
        // one with count 0 give 2000 ms.
        if (row.standard.count > 0)
            m_meanCycleMs += row.standard.meanMs;
    }
    m_normalCycleMs = standard.normalCycleMs;
    m_standardCycleMs = standard.standardCycleMs;
    endResetModel();
}

void WorkStandardModel::refreshLook() {
    // Signals every header section and cell as changed so the view fetches texts and colours again
    // without the reset that setStandard does.
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

int WorkStandardModel::rowCount(const QModelIndex& parent) const {
    // The extra row is the cycle row, which is present even when there are no steps.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size()) + 1;
}

int WorkStandardModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

Qt::ItemFlags WorkStandardModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The row bound keeps the cycle row's rating cell read-only.
    if (index.column() == RatingColumn && index.row() < cycleRow())
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant WorkStandardModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    // Answered before the row dispatch so the cycle row gets the same alignment.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue((index.column() == NameColumn ? Qt::AlignLeft : Qt::AlignRight) |
                                   Qt::AlignVCenter);
    if (index.row() == cycleRow())
        return cycleCell(index.column(), role);
    return stepCell(m_rows[static_cast<std::size_t>(index.row())], index.column(), role);
}

QVariant WorkStandardModel::stepCell(const Row& row, int column, int role) const {
    const StepStandard& s = row.standard;
    if (column == NameColumn)
        return role == Qt::DisplayRole || role == Qt::ToolTipRole ? QVariant(row.name) : QVariant();
    if (column == RatingColumn) {
        if (role == Qt::EditRole)
            return settingText(s.ratingPct);
        if (role == Qt::DisplayRole)
            return QString(settingText(s.ratingPct) + QStringLiteral(" %"));
        if (role == Qt::ToolTipRole)
            return m_tr("workStandard.ratingTip");
        // The accent marks a rating that differs from the default; the default keeps the normal
        // text colour.
        if (role == Qt::ForegroundRole && s.ratingPct != kDefaultRatingPct)
            return theme::colors().accent;
        return {};
    }
    // Time columns answer only the display role.
    if (role != Qt::DisplayRole)
        return {};
    // The step's count decides, not its mean, so a timed step with a zero mean still shows a
    // formatted time.
    const bool timed = s.count > 0;
    if (column == MeanColumn)
        return timeText(s.meanMs, timed);
    if (column == NormalColumn)
        return timeText(s.normalMs, timed);
    return timeText(s.standardMs, timed);
}

QVariant WorkStandardModel::cycleCell(int column, int role) const {
    if (role == Qt::FontRole)
        return boldFont();
    if (role != Qt::DisplayRole)
        return {};
    switch (column) {
    case NameColumn:
        return m_tr("workStandard.cycleRow");
    case RatingColumn:
        return QString();
    case MeanColumn:
        // The cycle row has no count, so a positive sum counts as timed.
        return timeText(m_meanCycleMs, m_meanCycleMs > 0);
    case NormalColumn:
        return timeText(m_normalCycleMs, m_normalCycleMs > 0);
    default:
        return timeText(m_standardCycleMs, m_standardCycleMs > 0);
    }
}

bool WorkStandardModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // The flags check also rejects an invalid index, the cycle row and every non-rating column
    // before m_rows is indexed.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const Row& row = m_rows[static_cast<std::size_t>(index.row())];
    const std::optional<double> rating = commitRating(value.toString());
    // Refused: the cell goes on showing the stored rating.
    if (!rating)
        return false;
    // An unchanged rating emits nothing but still counts as accepted; the default rating goes out
    // as nullopt, so typing 100 on a step rated 110 emits nullopt.
    if (*rating != row.standard.ratingPct)
        Q_EMIT ratingCommitted(row.id, *rating == kDefaultRatingPct ? std::nullopt : rating);
    // The row keeps its old rating here; the new one shows after the owner passes in a new
    // standard.
    return true;
}

QVariant WorkStandardModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue((section == NameColumn ? Qt::AlignLeft : Qt::AlignRight) |
                                   Qt::AlignVCenter);
    // Every header section uses the muted text colour.
    if (role == Qt::ForegroundRole)
        return theme::colors().textMuted;
    if (role == Qt::ToolTipRole) {
        switch (section) {
        case RatingColumn:
            return m_tr("workStandard.ratingTip");
        case MeanColumn:
            return m_tr("workStandard.meanTip");
        case NormalColumn:
            return m_tr("workStandard.normalTip");
        case StandardColumn:
            return m_tr("workStandard.standardTip");
        default:
            return {};
        }
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case NameColumn:
        return m_tr("summary.step");
    case RatingColumn:
        return m_tr("workStandard.rating");
    case MeanColumn:
        return m_tr("workStandard.mean");
    case NormalColumn:
        return m_tr("workStandard.normal");
    default:
        return m_tr("workStandard.standard");
    }
}

} // namespace taktora

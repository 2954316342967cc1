/*
 * Table model of recording cycles. Each row is one cycle, newest at the top (row = rows − 1 −
 * cycle); the columns are cycle number, one per step, and total. setContent takes a cycles report,
 * the step names and optionally the stored steps. It copies the stored times and precomputes their
 * marks, then either resets the model or emits dataChanged only for the cycles that may differ.
 * Cells show a stored time where one exists, else the report's duration; data maps marks, the best
 * cycle and the running cycle to colours, fonts, icons and accessible texts.
 */
#include "recording/ui/cycle_results_model.h"

#include "app/icons.h"
#include "app/theme.h"
#include "recording/cycle_colors.h"
#include "recording/duration_format.h"
#include "recording/statistics.h"

#include <algorithm>
#include <cmath>
#include <QPainter>

namespace taktora {

namespace {

const QString kDash = QStringLiteral("—");

QPixmap dot(const QColor& from, const QColor& to) {
    // Painted at twice the resolution with a device pixel ratio of 2, so the 12-pixel dot stays
    // sharp on dense screens.
    const qreal dpr = 2;
    QPixmap pm(int(12 * dpr), int(12 * dpr));
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 12, 12);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QRectF(1, 1, 10, 10));
    return pm;
}

// The outlier mark, drawn once per theme.
const QPixmap& candidateMark() {
    static QPixmap mark;
    // A cache shared by every model, keyed by the warning colour. A theme switch changes the
    // colour, and the next call redraws.
    static QRgb drawnIn = 0;
    const QColor colour = theme::colors().warning;
    if (mark.isNull() || drawnIn != colour.rgba()) {
        mark = icons::pixmap(QStringLiteral("alert"), colour, 14, 2);
        drawnIn = colour.rgba();
    }
    return mark;
}

const std::optional<Measurement>* slotOf(const std::vector<Step>& steps, int step, int cycle) {
    // Returns nullptr for a step or cycle out of range. sameSlot treats that like an empty slot.
    if (step < 0 || step >= int(steps.size()) || cycle < 0)
        return nullptr;
    const MeasurementList& list = steps[std::size_t(step)].measurements;
    return cycle < int(list.size()) ? &list[std::size_t(cycle)] : nullptr;
}

bool sameSlot(const std::optional<Measurement>* a, const std::optional<Measurement>* b) {
    const bool aFilled = a && *a;
    const bool bFilled = b && *b;
    // Two slots match when both are empty or missing, or when both hold equal measurements.
    return aFilled == bFilled && (!aFilled || **a == **b);
}

} // namespace

void CycleResultsModel::setContent(const CyclesReport& report, int cyclesShown, const QStringList& stepNames,
                                   const StepList* storedSteps) {
    // Rows cover at least cyclesShown, every completed cycle, and the current cycle while
    // recording. For example, 3 shown, 5 completed and recording cycle 5 give 6 rows.
    int rows = std::max(cyclesShown, int(report.completedCycles.size()));
    if (report.recording)
        rows = std::max(rows, report.currentCycle + 1);
    // A tap only adds to the report; anything else (steps deleted, moved or reset) redraws it all.
    const std::size_t kept = std::min(m_report.completedCycles.size(), report.completedCycles.size());
    // Only the common prefix of the old and new completed cycles is compared, so a report that
    // merely appended cycles is not rewritten.
    const bool rewritten =
        !std::equal(report.completedCycles.begin(), report.completedCycles.begin() + long(kept),
                    m_report.completedCycles.begin());
    const bool hasStored = storedSteps != nullptr;
    std::vector<Step> stored;
    std::vector<std::vector<TimeMark>> marks;
    if (storedSteps) {
        stored.reserve(storedSteps->size());
        marks.reserve(storedSteps->size());
        for (const auto& s : *storedSteps) {
            // Only id and measurements are copied into the model's own list.
            Step current;
            current.id = s->id;
            current.measurements = s->measurements;
            // Marks are computed once per step here, not on each data() call.
            marks.push_back(timeMarks(current.measurements));
            stored.push_back(std::move(current));
        }
    }
    // A change in row count, step count, earlier cycles or the presence of stored times resets the
    // model, so no per-row signals are needed then.
    const bool reshape =
        rows != m_rows || stepNames.size() != m_steps || rewritten || hasStored != m_hasStored;
    if (reshape) {
        // Called before any member changes, as a Qt model reset requires.
        beginResetModel();
    }
    // Only the rows a tap can change: the cycle being recorded, the ones just
    // completed, those whose stored times changed and the best one before and after.
    std::vector<int> touched = {m_best};
    if (m_report.recording)
        touched.push_back(m_report.currentCycle);
    if (report.recording)
        touched.push_back(report.currentCycle);
    const int completedBefore = int(m_report.completedCycles.size());
    const int completedAfter = int(report.completedCycles.size());
    // Covers the cycles between the old and new completed counts in either direction: going from 4
    // to 6 completed touches 4 and 5.
    for (int c = std::min(completedBefore, completedAfter); c < std::max(completedBefore, completedAfter);
         ++c)
        touched.push_back(c);
    if (hasStored && !reshape)
        collectStoredChanges(stored, marks, touched);
    const bool namesChanged = stepNames != m_names;
    m_report = report;
    m_names = stepNames;
    m_rows = rows;
    m_steps = int(stepNames.size());
    m_hasStored = hasStored;
    m_stored = std::move(stored);
    m_marks = std::move(marks);
    m_best = -1;
    // The best cycle is the lowest positive total among completed cycles. On a tie the earlier
    // cycle stays, because only a strictly lower total replaces it.
    for (int c = 0; c < int(m_report.completedCycles.size()); ++c) {
        // A cycle whose times are all excluded has no total to be best with.
        const double total = totalOf(c);
        if (total > 0 && (m_best < 0 || total < totalOf(m_best)))
            m_best = c;
    }
    touched.push_back(m_best);
    if (reshape) {
        endResetModel();
        return;
    }
    // Sorting and removing duplicates sends one signal per row. Entries of -1 (no best, not
    // recording) fall out at the range check below.
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    for (int cycle : touched) {
        if (cycle >= 0 && cycle < m_rows) {
            const int row = m_rows - 1 - cycle;
            Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
        }
    }
    if (namesChanged)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void CycleResultsModel::collectStoredChanges(const std::vector<Step>& stored,
                                             const std::vector<std::vector<TimeMark>>& marks,
                                             std::vector<int>& touched) const {
    // Stops at the first differing step of a cycle, because one difference is enough to redraw
    // that row.
    for (int c = 0; c < m_rows; ++c) {
        for (int s = 0; s < m_steps; ++s) {
            const TimeMark before = s < int(m_marks.size()) ? markAt(m_marks[std::size_t(s)], c) : TimeMark{};
            const TimeMark after = s < int(marks.size()) ? markAt(marks[std::size_t(s)], c) : TimeMark{};
            if (before != after || !sameSlot(slotOf(m_stored, s, c), slotOf(stored, s, c))) {
                touched.push_back(c);
                break;
            }
        }
    }
}

void CycleResultsModel::setTexts(const QString& cycleColumn, const QString& totalColumn) {
    m_cycleColumn = cycleColumn;
    m_totalColumn = totalColumn;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void CycleResultsModel::setMarkTexts(MarkTexts texts) {
    m_markTexts = std::move(texts);
    // Only stored times carry marks, so without them no cell's text changes.
    if (m_rows > 0 && m_hasStored)
        Q_EMIT dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1));
}

int CycleResultsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int CycleResultsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_steps + 2;
}

CycleResultsModel::Kind CycleResultsModel::kindOf(int cycle) const {
    // Completed cycles come first, then the current cycle while recording; every other cycle is
    // pending.
    if (cycle < int(m_report.completedCycles.size()))
        return Kind::Completed;
    if (m_report.recording && cycle == m_report.currentCycle)
        return Kind::Recording;
    return Kind::Pending;
}

QModelIndex CycleResultsModel::runningCell() const {
    // There is no running cell when not recording, or when the current step lies past the last
    // step column.
    if (!m_report.recording || m_report.currentStep >= m_steps)
        return {};
    return index(m_rows - 1 - m_report.currentCycle, 1 + m_report.currentStep);
}

const std::optional<Measurement>* CycleResultsModel::storedSlot(int step, int cycle) const {
    return m_hasStored ? slotOf(m_stored, step, cycle) : nullptr;
}

TimeMark CycleResultsModel::markOf(int step, int cycle) const {
    const std::optional<Measurement>* slot = storedSlot(step, cycle);
    // A mark applies only to a filled stored slot; an empty slot stays unmarked whatever the mark
    // list holds.
    if (!slot || !*slot || step >= int(m_marks.size()))
        return {};
    return markAt(m_marks[std::size_t(step)], cycle);
}

std::optional<double> CycleResultsModel::cellMs(int step, int cycle, Kind kind) const {
    if (kind == Kind::Pending)
        return std::nullopt;
    // A stored time takes precedence over the report's duration for the same cell.
    if (const std::optional<Measurement>* slot = storedSlot(step, cycle); slot && *slot)
        return (*slot)->deltaMs;
    // A step without a duration in the run (added or moved in after it) shows a dash.
    const std::vector<double>& durations = kind == Kind::Completed
                                               ? m_report.completedCycles[std::size_t(cycle)].durationsMs
                                               : m_report.currentDurationsMs;
    if (step >= int(durations.size()) || std::isnan(durations[std::size_t(step)]))
        return std::nullopt;
    return durations[std::size_t(step)];
}

double CycleResultsModel::totalOf(int cycle) const {
    // Stored times count through the statistics, so an excluded time adds nothing.
    return m_hasStored ? cycleTotalMs(m_stored, cycle) : m_report.completedCycles[std::size_t(cycle)].totalMs;
}

std::optional<CycleResultsModel::StoredTime> CycleResultsModel::storedTimeAt(const QModelIndex& index) const {
    // An index belonging to another model is refused.
    if (!index.isValid() || index.model() != this)
        return std::nullopt;
    const int cycle = cycleOfRow(index.row());
    const int step = index.column() - 1;
    // Pending cycles never offer a stored time, even when the slot is filled.
    if (step < 0 || step >= m_steps || kindOf(cycle) == Kind::Pending)
        return std::nullopt;
    const std::optional<Measurement>* slot = storedSlot(step, cycle);
    if (!slot || !*slot)
        return std::nullopt;
    return StoredTime{step, cycle, (*slot)->excluded};
}

QVariant CycleResultsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int cycle = cycleOfRow(index.row());
    const int column = index.column();
    const int step = column - 1;
    const bool stepColumn = column >= 1 && column <= m_steps;
    const Kind kind = kindOf(cycle);
    // Only step cells of non-pending cycles are marked; the cycle and total columns never are.
    const TimeMark mark = stepColumn && kind != Kind::Pending ? markOf(step, cycle) : TimeMark{};
    switch (role) {
    case Qt::DisplayRole: {
        if (column == 0)
            return QString::number(cycle + 1);
        if (stepColumn) {
            const std::optional<double> ms = cellMs(step, cycle, kind);
            return ms ? formatSeconds(*ms) : kDash;
        }
        // The total column shows a total only for completed cycles; other rows show a dash.
        return kind == Kind::Completed ? formatSeconds(totalOf(cycle)) : kDash;
    }
    case Qt::AccessibleTextRole: {
        // The marks are colours and a strike: assistive technology hears them as words.
        const std::optional<double> ms = stepColumn ? cellMs(step, cycle, kind) : std::nullopt;
        // Excluded takes precedence over candidate. Without the matching text function the role
        // gives nothing.
        if (ms && mark.excluded && m_markTexts.excluded)
            return m_markTexts.excluded(formatSeconds(*ms));
        if (ms && mark.candidate && m_markTexts.candidate)
            return m_markTexts.candidate(formatSeconds(*ms));
        return {};
    }
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        if (mark.excluded)
            return m_markTexts.excludedTip;
        if (mark.candidate)
            return m_markTexts.candidateTip;
        return {};
    case Qt::DecorationRole:
        if (column == 0) {
            // Pending rows get a dot in the border colour, and the other rows get their cycle's
            // gradient.
            if (kind == Kind::Pending)
                return dot(theme::colors().border, theme::colors().border);
            const CycleGradient g = cycleGradient(cycle);
            return dot(g.from, g.to);
        }
        if (mark.candidate)
            return candidateMark();
        return {};
    case Qt::ForegroundRole:
        // Precedence is excluded (muted) first, then best (success), then recording (accent), then
        // pending (muted).
        if (mark.excluded)
            return theme::colors().textMuted;
        if (kind == Kind::Completed && cycle == m_best)
            return theme::colors().success;
        if (kind == Kind::Recording)
            return theme::colors().accent;
        if (kind == Kind::Pending)
            return theme::colors().textMuted;
        return {};
    case Qt::FontRole: {
        // The total column and the best completed row are semibold, and an excluded time is struck
        // out. Any other cell keeps the view's font.
        const bool bold = column == m_steps + 1 || (kind == Kind::Completed && cycle == m_best);
        if (!bold && !mark.excluded)
            return {};
        QFont f;
        if (bold)
            f.setWeight(QFont::DemiBold);
        f.setStrikeOut(mark.excluded);
        return f;
    }
    case Qt::TextAlignmentRole:
        return column == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                           : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant CycleResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    const bool stepColumn = section >= 1 && section <= m_steps;
    if (role == Qt::DisplayRole) {
        if (section == 0)
            return m_cycleColumn;
        if (section == m_steps + 1)
            return m_totalColumn;
        const QString& name = m_names[section - 1];
        // An empty name falls back to "S" and the column number, so the third step shows "S3".
        const QString text = name.isEmpty() ? QStringLiteral("S%1").arg(section) : name;
        // m_fit, when set, gets the column and text to shorten; the tooltip below keeps the full
        // stored name.
        return m_fit ? m_fit(section, text) : text;
    }
    if (role == Qt::ToolTipRole && stepColumn)
        return m_names[section - 1];
    if (role == Qt::TextAlignmentRole)
        return section == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                            : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

} // namespace taktora

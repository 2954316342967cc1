/*
 * Turns the reflection list and the chosen columns into a table for Qt views: column 0 is the
 * date, columns 1..n map to m_columns[0..n-1], and the last column holds the row actions. Rows and
 * columns are replaced only through model resets, while refreshLook and setDeleting announce
 * changed data without a reset. Cell text is computed on demand in data and cell, using the dot
 * pixmaps, the decimal-comma flag and the placeholder that refreshLook caches. Labels come from
 * the coaching text namespace through ShellServices.
 */
#include "coaching/ui/coaching_table_model.h"

#include "app/services.h"
#include "app/theme.h"
#include "coaching/answer_preview.h"
#include "coaching/measurability_level.h"
#include "i18n/catalog.h"
#include "store/reflection_codec.h"

#include <QPainter>

namespace taktora {

using coaching::CoachingColumn;
using coaching::MeasurabilityLevel;

namespace {
// Character limit passed to previewLine for question cells.
constexpr int kCellPreview = 60;
const QString kNs = QStringLiteral("coaching");

// Draws a 10x10 transparent pixmap holding an antialiased filled circle; the half-pixel inset
// keeps the edge inside the pixmap.
QPixmap dot(const QColor& colour) {
    QPixmap pm(10, 10);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(0.5, 0.5, 9, 9));
    return pm;
}

// Rich text that shows `text` as it is, brackets and line breaks included.
QString plainTip(const QString& text) {
    return QStringLiteral("<p style=\"white-space:pre-wrap\">%1</p>").arg(text.toHtmlEscaped());
}
} // namespace

CoachingTableModel::CoachingTableModel(const ShellServices& services, QObject* parent)
    : QAbstractTableModel(parent), m_services(services) {
    refreshLook();
}

// Runs from the constructor and whenever the language or theme changes. The decimal comma is used
// only when the catalogue language is "de". Every cell is announced as changed only when rows
// exist, while the header range is always valid because columnCount is at least 2.
void CoachingTableModel::refreshLook() {
    const ThemeColors& c = theme::colors();
    m_dots[0] = dot(c.success);
    m_dots[1] = dot(c.warning);
    m_dots[2] = dot(c.error);
    m_decimalComma = i18n::Catalog::instance().language() == QLatin1String("de");
    m_none = QStringLiteral("--");
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

// Takes the list by value and moves it in; the reset makes views drop their indexes and selection.
void CoachingTableModel::setReflections(ReflectionList list) {
    beginResetModel();
    m_rows = std::move(list);
    endResetModel();
}

void CoachingTableModel::setColumns(std::vector<CoachingColumn> columns, coaching::CoachingDomain domain) {
    beginResetModel();
    m_columns = std::move(columns);
    m_domain = domain;
    endResetModel();
}

// The same id returns early. Only the actions column is announced, from row 0 to the last row,
// because every row's delete button depends on whether any delete runs.
void CoachingTableModel::setDeleting(Id id) {
    if (id == m_deleting)
        return;
    m_deleting = id;
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, actionsColumn()), index(rowCount() - 1, actionsColumn()));
}

// Section 0 (the date) and section n+1 (the actions) fall outside 1..n and give null. Example with
// two chosen columns: sections 1 and 2 map to m_columns[0] and m_columns[1], while sections 0 and
// 3 give null.
const CoachingColumn* CoachingTableModel::columnAt(int section) const {
    if (section < 1 || section > int(m_columns.size()))
        return nullptr;
    return &m_columns[size_t(section - 1)];
}

// A row out of range, negative ones included, gives null.
ReflectionPtr CoachingTableModel::reflectionAt(int row) const {
    return row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)] : nullptr;
}

int CoachingTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

// Two extra columns for the date and the actions, so even with no chosen columns the table has
// columns 0 and 1.
int CoachingTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size()) + 2;
}

// Question labels are looked up by column id, and KPI labels also depend on the domain given to
// setColumns. Custom columns show their definition's name untranslated.
QString CoachingTableModel::fullLabel(const CoachingColumn& column) const {
    const Texts tr(m_services, kNs);
    switch (column.kind) {
    case CoachingColumn::Kind::Question:
        return tr(QStringLiteral("columns.%1.label").arg(column.id));
    case CoachingColumn::Kind::Measurability:
        return tr("table.measurability");
    case CoachingColumn::Kind::Kpi:
        return tr(coaching::kpiLabelKey(column.kpi, m_domain));
    case CoachingColumn::Kind::Custom:
        break;
    }
    return column.custom.name;
}

// Short header text: questions and measurability have their own short keys, while KPI and custom
// columns reuse fullLabel.
QString CoachingTableModel::shortLabel(const CoachingColumn& column) const {
    const Texts tr(m_services, kNs);
    switch (column.kind) {
    case CoachingColumn::Kind::Question:
        return tr(QStringLiteral("columns.%1.short").arg(column.id));
    case CoachingColumn::Kind::Measurability:
        return tr("table.measShort");
    case CoachingColumn::Kind::Kpi:
    case CoachingColumn::Kind::Custom:
        break;
    }
    return fullLabel(column);
}

// Display text uses the short label, and tooltips and accessible text use the full one. The
// actions header has no display text but does have a tooltip. Vertical headers return nothing.
QVariant CoachingTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    const Texts tr(m_services, kNs);
    const CoachingColumn* column = columnAt(section);
    if (role == Qt::DisplayRole) {
        if (section == kDateColumn)
            return tr("table.date");
        if (section == actionsColumn())
            return QString();
        return column ? shortLabel(*column) : QVariant();
    }
    if (role == Qt::ToolTipRole || role == Qt::AccessibleTextRole) {
        if (section == kDateColumn)
            return tr("table.date");
        if (section == actionsColumn())
            return tr("table.actions");
        return column ? fullLabel(*column) : QVariant();
    }
    return {};
}

// ReflectionIdRole answers for every column, so idAt works on whichever cell was clicked. The
// actions column answers only BusyRole and the two accessibility roles.
QVariant CoachingTableModel::data(const QModelIndex& index, int role) const {
    const ReflectionPtr r = index.isValid() ? reflectionAt(index.row()) : nullptr;
    if (!r)
        return {};
    if (role == ReflectionIdRole)
        return QVariant::fromValue<qint64>(r->id);
    const int col = index.column();
    if (col == actionsColumn()) {
        const Texts tr(m_services, kNs);
        switch (role) {
        case BusyRole:
            return r->id == m_deleting;
        case Qt::AccessibleTextRole:
            return QString(tr("table.editAriaLabel") + QStringLiteral(", ") + tr("table.deleteAriaLabel"));
        case Qt::AccessibleDescriptionRole:
            return tr("table.cellHint");
        default:
            return {};
        }
    }
    // The date is returned as stored, with no formatting.
    if (col == kDateColumn)
        return role == Qt::DisplayRole || role == Qt::AccessibleTextRole ? QVariant(r->date) : QVariant();
    const CoachingColumn* column = columnAt(col);
    return column ? cell(*r, *column, role) : QVariant();
}

// First derives the text for the column's kind, returning early for roles that need other data.
// The shared switch then shows empty text as the placeholder in muted colour and aligns numeric
// columns right.
QVariant CoachingTableModel::cell(const Reflection& r, const CoachingColumn& column, int role) const {
    QString text;
    switch (column.kind) {
    case CoachingColumn::Kind::Question: {
        const QString& answer = r.answer(column.question);
        // AnswerRole gives the raw answer even when it is blank; no tooltip is given for blank or
        // whitespace-only answers.
        if (role == AnswerRole)
            return answer;
        if (role == Qt::ToolTipRole)
            return answer.trimmed().isEmpty() ? QVariant() : QVariant(plainTip(answer));
        text = answer.trimmed().isEmpty() ? QString() : coaching::previewLine(answer, kCellPreview);
        break;
    }
    case CoachingColumn::Kind::Measurability: {
        const MeasurabilityLevel level = coaching::measurabilityLevel(r.measurability);
        // A None level leaves the text empty, so the cell shows the placeholder and no dot.
        if (level == MeasurabilityLevel::None)
            break;
        // Index into m_dots and the key table: green is 0, yellow is 1, and any other level is 2.
        const int i = level == MeasurabilityLevel::Green ? 0 : level == MeasurabilityLevel::Yellow ? 1 : 2;
        if (role == Qt::DecorationRole)
            return m_dots[i];
        const char* keys[] = {"table.measGreen", "table.measYellow", "table.measRed"};
        text = m_services.tr(QString::fromLatin1(keys[i]), {}, kNs);
        break;
    }
    case CoachingColumn::Kind::Kpi:
        // A KPI cell needs both the optional kpis array and a value in the slot at the column's
        // kpi index; if either is missing, the placeholder shows.
        if (r.kpis && (*r.kpis)[size_t(column.kpi)])
            text = coaching::formatKpiValue(*(*r.kpis)[size_t(column.kpi)], m_decimalComma) +
                   QLatin1Char(' ') + coaching::kpiUnit(column.kpi);
        break;
    case CoachingColumn::Kind::Custom:
        // Custom values are matched by name, the first match wins, and the value's own unit is
        // shown.
        if (r.customKpis)
            for (const CustomKpiValue& v : *r.customKpis)
                if (v.name == column.custom.name) {
                    text = coaching::formatKpiValue(v.value, m_decimalComma) + QLatin1Char(' ') + v.unit;
                    // This break leaves only the loop over the values; the break below ends the
                    // case.
                    break;
                }
        break;
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return text.isEmpty() ? m_none : text;
    case Qt::ForegroundRole:
        // Only placeholder cells get the muted colour; filled cells keep the view's default.
        return text.isEmpty() ? QVariant(theme::colors().textMuted) : QVariant();
    case Qt::TextAlignmentRole:
        return column.kind == CoachingColumn::Kind::Kpi || column.kind == CoachingColumn::Kind::Custom
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

} // namespace taktora

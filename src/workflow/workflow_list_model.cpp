/*
 * Presents the live list of workflows as a flat Qt list model. Per-workflow block summaries come
 * from a second live query, which recomputes them over all blocks whenever the flowBlocks table
 * changes. Both queries feed apply(). When the row ids and their order are unchanged, apply()
 * swaps in the new data and emits dataChanged over all rows; otherwise it resets the model.
 * listChanged follows either way. The accessible text joins name, description and a translated
 * summary, and retranslate() re-signals only that role.
 */
#include "workflow/workflow_list_model.h"

#include "store/workflow_queries.h"
#include "workflow/flow_time_format.h"

namespace taktora::workflow {

WorkflowListModel::WorkflowListModel(Database& db, Translate translate, QObject* parent)
    : QAbstractListModel(parent), m_tr(std::move(translate)) {
    m_query = watchWorkflows(db);
    m_summaries = std::make_unique<LiveQuery<std::map<Id, WorkflowSummary>>>(
        db, std::set<std::string>{"flowBlocks"},
        [](Database& d, const ChangeSet&) { return summarizeByWorkflow(readAllBlocks(d)); });
    connect(m_query.get(), &LiveQueryBase::updated, this, &WorkflowListModel::apply);
    connect(m_summaries.get(), &LiveQueryBase::updated, this, &WorkflowListModel::apply);
    // First fill from the queries' initial results.
    apply();
}

WorkflowListModel::~WorkflowListModel() = default;

void WorkflowListModel::apply() {
    const std::vector<Workflow>& next = m_query->result();
    // For example, old ids [3, 5] and new ids [3, 5] keep the rows, while [5, 3] or [3, 5, 8]
    // reset the model.
    bool sameRows = next.size() == m_workflows.size();
    for (size_t i = 0; sameRows && i < next.size(); ++i)
        sameRows = next[i].id == m_workflows[i].id;
    if (sameRows) {
        m_workflows = next;
        m_summaryById = m_summaries->result();
        // index(rowCount() - 1) needs at least one row.
        if (!m_workflows.empty())
            Q_EMIT dataChanged(index(0), index(rowCount() - 1));
    } else {
        beginResetModel();
        m_workflows = next;
        // The summaries are swapped inside the reset too, so views never see new rows with old
        // summaries.
        m_summaryById = m_summaries->result();
        endResetModel();
    }
    Q_EMIT listChanged();
}

void WorkflowListModel::retranslate() {
    // Only the accessible text uses the translator, so only that role is re-signalled.
    if (!m_workflows.empty())
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {Qt::AccessibleTextRole});
}

int WorkflowListModel::rowCount(const QModelIndex& parent) const {
    // Rows have no children.
    return parent.isValid() ? 0 : int(m_workflows.size());
}

WorkflowSummary WorkflowListModel::summaryOf(Id id) const {
    const auto it = m_summaryById.find(id);
    // A workflow missing from the map gets a value-initialized summary.
    return it == m_summaryById.end() ? WorkflowSummary{} : it->second;
}

QString WorkflowListModel::summaryText(Id id) const {
    const WorkflowSummary s = summaryOf(id);
    // No blocks gives empty text, so the accessible text leaves the summary part out.
    if (s.blockCount == 0)
        return {};
    const QVariantMap count{{QStringLiteral("count"), s.blockCount}};
    // For example, 4 blocks, a 90 s total and 1 waste block give three parts: the count with the
    // blocks label, the total-time label with formatListTime(90), and the waste count with its
    // label, joined by " · ".
    QStringList parts{QString::number(s.blockCount) + QLatin1Char(' ') +
                      m_tr(QStringLiteral("summary.blocks"), count)};
    if (s.totalCycleSec > 0)
        parts << m_tr(QStringLiteral("summary.totalCycleTime"), {}) + QStringLiteral(": ") +
                     formatListTime(s.totalCycleSec);
    if (s.wasteBlockCount > 0)
        parts << QString::number(s.wasteBlockCount) + QLatin1Char(' ') +
                     m_tr(QStringLiteral("summary.wasteBlocks"), {});
    return parts.join(QStringLiteral(" · "));
}

QVariant WorkflowListModel::data(const QModelIndex& index, int role) const {
    // Rejects invalid indexes and indexes that have a parent.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Workflow& w = m_workflows[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return w.name;
    case Qt::ToolTipRole:
        return w.description.isEmpty() ? QVariant() : QVariant(w.description);
    case Qt::AccessibleTextRole: {
        QStringList parts{w.name};
        if (!w.description.isEmpty())
            parts << w.description;
        if (const QString summary = summaryText(w.id); !summary.isEmpty())
            parts << summary;
        return parts.join(QStringLiteral(". "));
    }
    case IdRole:
        // Wrapped as qint64 for the QVariant.
        return QVariant::fromValue<qint64>(w.id);
    case DescriptionRole:
        return w.description;
    case BlockCountRole:
        return summaryOf(w.id).blockCount;
    case TotalCycleRole:
        return summaryOf(w.id).totalCycleSec;
    case WasteBlocksRole:
        return summaryOf(w.id).wasteBlockCount;
    default:
        return {};
    }
}

QHash<int, QByteArray> WorkflowListModel::roleNames() const {
    // The base names are kept, so the standard roles stay reachable by name.
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(IdRole, "workflowId");
    names.insert(DescriptionRole, "description");
    names.insert(BlockCountRole, "blockCount");
    names.insert(TotalCycleRole, "totalCycleSec");
    names.insert(WasteBlocksRole, "wasteBlocks");
    return names;
}

} // namespace taktora::workflow

#pragma once
#include "store/live_query.h"
#include "store/workflow_records.h"
#include "workflow/timeline.h"

#include <functional>
#include <map>
#include <memory>
#include <QAbstractListModel>
#include <vector>

namespace taktora {
class Database;
}

namespace taktora::workflow {

// All workflows, newest first, each with its summary figures. Follows the
// store by itself.
class WorkflowListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        DescriptionRole,
        BlockCountRole,
        TotalCycleRole, // seconds
        WasteBlocksRole,
    };
    // Texts of the namespace workflow, for the summary that assistive technology reads.
    using Translate = std::function<QString(const QString& key, const QVariantMap& values)>;

    WorkflowListModel(Database& db, Translate translate, QObject* parent = nullptr);
    ~WorkflowListModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const std::vector<Workflow>& workflows() const { return m_workflows; }
    WorkflowSummary summaryOf(Id id) const;
    // The summary line as words: "8 Blocks · Total cycle time: 3min · 2 With waste".
    QString summaryText(Id id) const;
    // After a language switch.
    void retranslate();

Q_SIGNALS:
    // Both queries have delivered at least once and the rows are current.
    void listChanged();

private:
    void apply();

    Translate m_tr;
    std::unique_ptr<LiveQuery<std::vector<Workflow>>> m_query;
    std::unique_ptr<LiveQuery<std::map<Id, WorkflowSummary>>> m_summaries;
    std::vector<Workflow> m_workflows;
    std::map<Id, WorkflowSummary> m_summaryById;
};

} // namespace taktora::workflow

#pragma once
#include "stopwatch/step_template_catalog.h"
#include "store/live_query.h"

#include <memory>
#include <QAbstractListModel>
#include <set>
#include <vector>

namespace taktora {

class Database;

// The template picker's rows: per group a header (label and count) and, while
// the group is open, one row per template. Built-in templates follow the
// current language; the user's follow the store by themselves.
class TemplatePickerModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        IsHeaderRole = Qt::UserRole + 1,
        CategoryRole,   // int of TemplateCategory
        ExpandedRole,   // headers
        CountRole,      // headers: templates in the group
        SubtitleRole,   // templates
        StepCountRole,  // templates: "{{count}} steps"
        TemplateIdRole, // templates
        DeletableRole,  // templates the user saved
        DeleteLabelRole,
    };

    explicit TemplatePickerModel(Database& db, QObject* parent = nullptr);
    ~TemplatePickerModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Reads the built-in templates again in the current language.
    void retranslate();
    // Opens or closes the group of a header row.
    void toggleGroup(int row);
    bool isExpanded(TemplateCategory category) const { return !m_collapsed.count(category); }
    // The template on a row; nullptr on a header.
    const OfferedTemplate* templateAt(int row) const;
    // Deletes the user template on a row; built-in ones stay.
    void deleteAt(int row);
    int headerRow(TemplateCategory category) const;
    bool hasUserGroup() const;

Q_SIGNALS:
    void failed(const QString& message);

private:
    struct Row {
        TemplateCategory category;
        int count = 0;                            // headers
        const OfferedTemplate* offered = nullptr; // templates
    };
    void rebuild();

    Database& m_db;
    std::unique_ptr<LiveQuery<StepTemplateList>> m_user;
    std::vector<OfferedTemplate> m_templates;
    std::vector<Row> m_rows;
    std::set<TemplateCategory> m_collapsed;
};

} // namespace taktora

#pragma once
#include "coaching/coaching_columns.h"
#include "store/reflection_queries.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace taktora {

class AnswerDialog;
class ColumnChooser;
class CoachingTableModel;
class Database;
class FrozenTableView;
class Preferences;
class ShellServices;
class TableActionsDelegate;

// "Coaching History": the reflections as a table with a date column that
// stays in place, the columns the user chose (remembered between runs) and
// edit and delete buttons per row. A question cell opens its answer.
class CoachingTable : public QWidget {
    Q_OBJECT
public:
    CoachingTable(ShellServices& services, Database& db, QWidget* parent = nullptr);
    ~CoachingTable() override;

    void setReflections(const ReflectionList& list);
    void setMetrics(coaching::CoachingDomain domain, const std::vector<coaching::CustomKpiDef>& customDefs);
    // The entry whose delete runs (0: none).
    void setDeleting(Id id);
    void retranslate();

    QStringList visibleColumnIds() const { return m_visible; }
    void setColumnVisible(const QString& id, bool visible);
    void openColumnChooser();
    // Opens the answer of `row` in the chosen column at `section`.
    AnswerDialog* openAnswer(int row, int section);

    QLabel* titleLabel() const { return m_title; }
    QPushButton* columnsButton() const { return m_columnsButton; }
    FrozenTableView* view() const { return m_view; }
    CoachingTableModel* model() const { return m_model; }
    QLabel* emptyLabel() const { return m_empty; }
    ColumnChooser* columnChooser() const { return m_chooser; }
    AnswerDialog* answerDialog() const;

Q_SIGNALS:
    void editRequested(taktora::Id id);
    void deleteRequested(taktora::Id id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyColumns();
    void fillChooser();
    void activate(const QModelIndex& index);
    Id idAt(const QModelIndex& index) const;

    ShellServices& m_services;
    Database& m_db;
    QStringList m_visible;
    coaching::CoachingDomain m_domain = coaching::CoachingDomain::Production;
    std::vector<coaching::CustomKpiDef> m_customDefs;

    QLabel* m_title = nullptr;
    QPushButton* m_columnsButton = nullptr;
    QStackedWidget* m_stack = nullptr;
    QLabel* m_empty = nullptr;
    FrozenTableView* m_view = nullptr;
    CoachingTableModel* m_model = nullptr;
    TableActionsDelegate* m_actions = nullptr;
    ColumnChooser* m_chooser = nullptr;
    QPointer<AnswerDialog> m_dialog;
};

} // namespace taktora

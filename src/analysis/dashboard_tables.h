#pragma once
#include "analysis/dashboard_figures.h"
#include "store/reflection_queries.h"

#include <functional>
#include <optional>
#include <QString>
#include <QStringList>
#include <vector>

// The eight table templates a user widget can show, and their contents as
// plain rows of cells for the widgets to draw.
namespace taktora::analysis {

// Catalog lookup of a key in namespace `session` (or "common:…"), domain aware.
using TextLookup = std::function<QString(const QString& key)>;

struct TableColumn {
    QString key;
    QString headerKey;
};

struct TableTemplate {
    QString key;
    QString titleKey;
    std::vector<TableColumn> columns; // empty: fixed rows
    QStringList defaultColumns;
};

// In the order of the add menu.
const std::vector<TableTemplate>& tableTemplates();
const TableTemplate* findTableTemplate(const QString& key);
// The columns to draw: `chosen` (or the defaults), always in the template's order.
QStringList shownColumns(const TableTemplate& table, const std::optional<QStringList>& chosen);
// A chip click: the column added to or removed from the shown ones.
QStringList toggleColumn(const TableTemplate& table, const std::optional<QStringList>& chosen,
                         const QString& column);

struct TableCell {
    QString text;
    Tone tone = Tone::Neutral;
    QString tooltip = {}; // the whole text of a cut one
    bool operator==(const TableCell&) const = default;
};

struct TableRow {
    std::vector<TableCell> cells = {}; // one per template column; two for fixed rows
    Tone tone = Tone::Neutral;
};

struct TableContent {
    QString emptyKey;                   // set when the table has nothing to show
    std::optional<TableCell> hint = {}; // a line above the rows
    std::vector<TableRow> rows = {};
    std::optional<TableCell> footer = {}; // a line below the rows
    // The cells of `row` for `columns` (see shownColumns()).
    std::vector<TableCell> cells(const TableTemplate& table, const TableRow& row,
                                 const QStringList& columns) const;
};

// What the tables read: the latest recording, its figures, the latest
// snapshot's state and every reflection.
struct DashboardData {
    std::optional<Session> session;
    std::vector<Step> steps;
    DashboardFigures figures;
    std::optional<calc::CalcState> snapshot;
    ReflectionList reflections; // newest date first
};

// Content of template `templateKey`; an unknown key gives no rows and `dashboard.noData`.
TableContent tableContent(const QString& templateKey, const DashboardData& data, const TextLookup& tr);

} // namespace taktora::analysis

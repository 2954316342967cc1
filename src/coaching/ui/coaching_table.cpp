/*
 * Builds the coaching history widget: a header row with a title and a columns button, and a stack
 * that shows either an empty-state label or a FrozenTableView over CoachingTableModel. The ids of
 * the shown columns live in m_visible. They are read from preferences at construction and written
 * back on each toggle, and applyColumns then rebuilds the model's columns and the view's widths.
 * The chooser popup is refilled from the column catalogue when it opens, and while it is visible
 * after metric or language changes. Question cells open an AnswerDialog that saves through
 * setReflectionAnswer, and edit and delete requests leave as signals carrying the row's reflection
 * id.
 */
#include "coaching/ui/coaching_table.h"

#include "app/services.h"
#include "coaching/ui/answer_dialog.h"
#include "coaching/ui/coaching_table_model.h"
#include "coaching/ui/column_chooser.h"
#include "coaching/ui/frozen_table_view.h"
#include "coaching/ui/table_actions_delegate.h"
#include "recording/ui/session_style.h"
#include "store/reflection_ops.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace taktora {

using coaching::CoachingColumn;

namespace {
const QString kNs = QStringLiteral("coaching");
constexpr int kRowHeight = 40;
constexpr int kDateWidth = 110;

// Starting width in pixels for a chosen column: questions get 240, measurability 220, and KPI and
// custom columns fall through to 130. Users can resize afterwards because applyColumns makes the
// header Interactive.
int widthFor(const CoachingColumn& c) {
    switch (c.kind) {
    case CoachingColumn::Kind::Question:
        return 240;
    case CoachingColumn::Kind::Measurability:
        return 220;
    case CoachingColumn::Kind::Kpi:
    case CoachingColumn::Kind::Custom:
        break;
    }
    return 130;
}
} // namespace

// Order matters here: the model must be set on the view before applyColumns assigns delegates and
// widths. applyColumns and retranslate run last because they use m_view, m_model, m_actions and
// m_chooser, which must all exist by then.
CoachingTable::CoachingTable(ShellServices& services, Database& db, QWidget* parent)
    : QWidget(parent), m_services(services), m_db(db),
      m_visible(coaching::readVisibleColumns(services.preferences())) {
    setObjectName(QStringLiteral("coachingTable"));
    m_title = textLabel(this, "cardTitle", false);
    m_columnsButton = new QPushButton(this);
    m_columnsButton->setObjectName(QStringLiteral("columnsButton"));
    connect(m_columnsButton, &QPushButton::clicked, this, &CoachingTable::openColumnChooser);
    auto* head = new QHBoxLayout;
    head->addWidget(m_title, 1);
    head->addWidget(m_columnsButton);

    m_empty = textLabel(this, "muted");
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setMinimumHeight(120);

    m_model = new CoachingTableModel(services, this);
    m_view = new FrozenTableView(this);
    m_view->setObjectName(QStringLiteral("coachingTableView"));
    m_view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setWordWrap(false);
    m_view->setTextElideMode(Qt::ElideRight);
    m_view->setAlternatingRowColors(true);
    m_view->setShowGrid(false);
    m_view->setMouseTracking(true);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_view->horizontalHeader()->setHighlightSections(false);
    // The filter catches Delete and Backspace on the view; see eventFilter.
    m_view->installEventFilter(this);
    // One delegate instance serves every row's edit and delete buttons; applyColumns attaches it
    // to whichever column is currently last.
    m_actions = new TableActionsDelegate(this);
    connect(m_actions, &TableActionsDelegate::editRequested, this,
            [this](const QModelIndex& i) { Q_EMIT editRequested(idAt(i)); });
    connect(m_actions, &TableActionsDelegate::deleteRequested, this,
            [this](const QModelIndex& i) { Q_EMIT deleteRequested(idAt(i)); });
    // A click on any cell goes to activate, which ignores every column except question columns.
    connect(m_view, &QTableView::clicked, this, &CoachingTable::activate);
    // Activation on the actions column requests an edit of that row; on any other cell it behaves
    // like a click.
    connect(m_view, &QTableView::activated, this, [this](const QModelIndex& index) {
        if (index.column() == m_model->actionsColumn())
            Q_EMIT editRequested(idAt(index));
        else
            activate(index);
    });

    // The empty label is page 0 and the view is page 1; setReflections switches between them.
    m_stack = new QStackedWidget(this);
    m_stack->addWidget(m_empty);
    m_stack->addWidget(m_view);

    // The chooser is created once and kept; fillChooser rebuilds its boxes.
    m_chooser = new ColumnChooser(this);
    connect(m_chooser, &ColumnChooser::toggled, this, &CoachingTable::setColumnVisible);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addLayout(head);
    layout->addWidget(m_stack, 1);
    applyColumns();
    retranslate();
}

CoachingTable::~CoachingTable() = default;

AnswerDialog* CoachingTable::answerDialog() const {
    return m_dialog;
}

// Reads the reflection id through the model's ReflectionIdRole. An index outside the rows gives a
// null QVariant, whose toLongLong is 0.
Id CoachingTable::idAt(const QModelIndex& index) const {
    return index.data(CoachingTableModel::ReflectionIdRole).toLongLong();
}

// Passes the list to the model, which resets, and shows the empty label instead of the view when
// there are no reflections.
void CoachingTable::setReflections(const ReflectionList& list) {
    m_model->setReflections(list);
    m_stack->setCurrentWidget(list.empty() ? static_cast<QWidget*>(m_empty) : m_view);
}

// Returns early when neither the domain nor the custom definitions changed, so calls with equal
// data do not rebuild the columns. Otherwise the chooser is refilled only if it is on screen; a
// hidden chooser is refilled anyway on its next open.
void CoachingTable::setMetrics(coaching::CoachingDomain domain,
                               const std::vector<coaching::CustomKpiDef>& customDefs) {
    if (domain == m_domain && customDefs == m_customDefs)
        return;
    m_domain = domain;
    m_customDefs = customDefs;
    applyColumns();
    if (m_chooser->isVisible())
        fillChooser();
}

// Marks the row busy in the model and repaints the viewport, so every row's action buttons are
// redrawn.
void CoachingTable::setDeleting(Id id) {
    m_model->setDeleting(id);
    m_view->viewport()->update();
}

// Does nothing when the id is already in the requested state, which keeps duplicates out of
// m_visible and avoids a preference write. Example: turning on an id that is already listed
// returns at once. Turning one off removes every copy, then saves the list before the columns are
// rebuilt.
void CoachingTable::setColumnVisible(const QString& id, bool visible) {
    if (visible == m_visible.contains(id))
        return;
    if (visible)
        m_visible << id;
    else
        m_visible.removeAll(id);
    coaching::writeVisibleColumns(m_services.preferences(), m_visible);
    applyColumns();
}

// Filters the catalogue by m_visible, then lays out the view with the date at column 0, the chosen
// columns at 1..n and the actions at n+1. Example with three chosen columns: widths are set for
// columns 0 to 3, and the actions delegate goes on column 4.
void CoachingTable::applyColumns() {
    const auto shown = coaching::visibleColumns(coaching::columnCatalogue(m_customDefs), m_visible);
    m_model->setColumns(shown, m_domain);
    QHeaderView* header = m_view->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    m_view->setColumnWidth(CoachingTableModel::kDateColumn, kDateWidth);
    for (size_t i = 0; i < shown.size(); ++i)
        m_view->setColumnWidth(int(i) + 1, widthFor(shown[i]));
    const int actions = m_model->actionsColumn();
    m_view->setItemDelegateForColumn(actions, m_actions);
    // A column that held the actions delegate when more columns were shown must lose it, so every
    // column before the actions column gets the default delegate back.
    for (int col = 0; col < actions; ++col)
        m_view->setItemDelegateForColumn(col, nullptr);
    // The actions column is fixed at the delegate's own hint width. Because the last section does
    // not stretch, spare width stays empty instead of widening the buttons.
    m_view->setColumnWidth(actions, m_actions->sizeHint({}, {}).width());
    header->setSectionResizeMode(actions, QHeaderView::Fixed);
    header->setStretchLastSection(false);
}

// Groups the whole catalogue, not only the shown columns, so hidden columns can be ticked back on.
// Any column that is neither KPI nor custom, measurability included, goes to the questions group.
void CoachingTable::fillChooser() {
    const Texts tr(m_services, kNs);
    ColumnChooser::Group questions{tr("table.questionsGroup"), {}};
    ColumnChooser::Group kpis{tr("table.kpisGroup"), {}};
    ColumnChooser::Group custom{tr("table.customGroup"), {}};
    for (const CoachingColumn& c : coaching::columnCatalogue(m_customDefs)) {
        auto& group = c.kind == CoachingColumn::Kind::Kpi      ? kpis
                      : c.kind == CoachingColumn::Kind::Custom ? custom
                                                               : questions;
        group.columns.emplace_back(c.id, m_model->fullLabel(c));
    }
    // The questions and KPI groups always appear, even when empty; the custom group appears only
    // when it has at least one column.
    std::vector<ColumnChooser::Group> groups{questions, kpis};
    if (!custom.columns.empty())
        groups.push_back(custom);
    m_chooser->setGroups(groups, m_visible);
}

// Refills before showing, so the boxes match the current labels and m_visible.
void CoachingTable::openColumnChooser() {
    fillChooser();
    m_chooser->popUpBelow(m_columnsButton);
}

// Only question cells open an answer; date, measurability, KPI, custom and actions cells do
// nothing.
void CoachingTable::activate(const QModelIndex& index) {
    const CoachingColumn* column = m_model->columnAt(index.column());
    if (column && column->kind == CoachingColumn::Kind::Question)
        openAnswer(index.row(), index.column());
}

// Returns null for an unknown row or a non-question column. The id and question are captured by
// value, and the database by reference, so the save callback does not depend on the model's rows
// and needs the Database to outlive the dialog.
AnswerDialog* CoachingTable::openAnswer(int row, int section) {
    const ReflectionPtr r = m_model->reflectionAt(row);
    const CoachingColumn* column = m_model->columnAt(section);
    if (!r || !column || column->kind != CoachingColumn::Kind::Question)
        return nullptr;
    const Id id = r->id;
    const Question question = column->question;
    Database& db = m_db;
    m_dialog = new AnswerDialog(
        m_services, this, m_model->fullLabel(*column), r->date, r->answer(question),
        [&db, id, question](const QString& text) { setReflectionAnswer(db, id, question, text); });
    // The dialog deletes itself when closed, and the QPointer m_dialog then reads null, which is
    // what answerDialog returns.
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so the dialog is handed back while it is still showing.
    m_dialog->open();
    return m_dialog;
}

// Re-reads every visible text from the coaching namespace and makes the model refresh its labels,
// colours and number format.
void CoachingTable::retranslate() {
    const Texts tr(m_services, kNs);
    m_title->setText(tr("table.title"));
    m_columnsButton->setText(tr("table.columns"));
    m_columnsButton->setAccessibleName(tr("table.columnsAria"));
    m_empty->setText(tr("table.empty"));
    m_view->setAccessibleName(tr("table.tableAria"));
    m_view->setAccessibleDescription(tr("table.cellHint"));
    m_model->refreshLook();
    if (m_chooser->isVisible())
        fillChooser();
}

// Delete or Backspace on a valid current cell requests deletion of that row's reflection, but only
// while no delete is running (deleting() is 0); the key is then consumed. In every other case the
// event passes on, so these keys still reach the view during a running delete.
bool CoachingTable::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QModelIndex current = m_view->currentIndex();
        if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) && current.isValid() &&
            m_model->deleting() == 0) {
            Q_EMIT deleteRequested(idAt(current));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace taktora

/*
 * Manages saved scenarios from a name field, a list of rows and buttons that all call into
 * CalcScreen. Save, load and delete go through the screen. The panel re-syncs on the screen's
 * scenariosChanged and busyChanged signals, so the list and button states follow the screen rather
 * than the panel's own actions. Each row stores its scenario id under a custom role. currentId
 * reads it back, and 0 means no selection.
 */
#include "calculator/ui/scenario_panel.h"

#include "app/services.h"
#include "calculator/calc_screen.h"
#include "recording/ui/session_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace taktora::calc {

namespace {
const QString kNs = QStringLiteral("calculator");
constexpr int kIdRole = Qt::UserRole + 1;
} // namespace

ScenarioPanel::ScenarioPanel(ShellServices& services, CalcScreen& screen, QWidget* parent)
    : QFrame(parent), m_services(services), m_screen(screen) {
    setObjectName(QStringLiteral("calcCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    auto* nameRow = new QHBoxLayout;
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("scenarioName"));
    m_save = new QPushButton(this);
    m_save->setObjectName(QStringLiteral("scenarioSave"));
    m_save->setProperty("primary", true);
    nameRow->addWidget(m_name, 1);
    nameRow->addWidget(m_save);
    layout->addLayout(nameRow);
    m_empty = textLabel(this, "muted");
    layout->addWidget(m_empty);
    m_model = new QStandardItemModel(this);
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("scenarioList"));
    m_list->setModel(m_model);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setMaximumHeight(180);
    layout->addWidget(m_list);
    auto* actions = new QHBoxLayout;
    m_load = new QPushButton(this);
    m_load->setObjectName(QStringLiteral("scenarioLoad"));
    m_delete = new QPushButton(this);
    m_delete->setObjectName(QStringLiteral("scenarioDelete"));
    actions->addWidget(m_load);
    actions->addWidget(m_delete);
    actions->addStretch(1);
    layout->addLayout(actions);

    // Enter in the name field saves, and activating a list row loads it, just like the buttons.
    connect(m_name, &QLineEdit::returnPressed, this, &ScenarioPanel::save);
    connect(m_save, &QPushButton::clicked, this, &ScenarioPanel::save);
    connect(m_load, &QPushButton::clicked, this, &ScenarioPanel::loadCurrent);
    connect(m_delete, &QPushButton::clicked, this, &ScenarioPanel::deleteCurrent);
    connect(m_list, &QListView::activated, this, &ScenarioPanel::loadCurrent);
    // Both signals trigger sync: scenariosChanged refills the list, and busyChanged toggles the
    // buttons.
    connect(&screen, &CalcScreen::scenariosChanged, this, &ScenarioPanel::sync);
    connect(&screen, &CalcScreen::busyChanged, this, &ScenarioPanel::sync);
    retranslate();
}

void ScenarioPanel::retranslate() {
    const Texts tr(m_services, kNs);
    m_name->setPlaceholderText(tr("calc.snapshotPlaceholder"));
    m_name->setAccessibleName(tr("calc.snapshotPlaceholder"));
    m_save->setText(tr("calc.save"));
    m_save->setAccessibleName(tr("calc.save"));
    m_empty->setText(tr("calc.noSnapshots"));
    m_list->setAccessibleName(tr("calc.scenarios"));
    m_load->setText(tr("calc.load"));
    m_load->setAccessibleName(tr("calc.load"));
    m_delete->setText(tr("calc.delete"));
    m_delete->setAccessibleName(tr("calc.delete"));
}

void ScenarioPanel::sync() {
    const auto& rows = m_screen.scenarios();
    // Read before clear(), which drops the current index, so that the same scenario can be
    // selected again afterwards.
    const qint64 current = currentId();
    m_model->clear();
    // Falls back to the first row when the previous selection is gone or none existed.
    int keep = 0;
    for (const ScenarioRow& row : rows) {
        auto* item = new QStandardItem(row.name + QStringLiteral("\n") + row.created);
        item->setData(QVariant::fromValue(qint64(row.id)), kIdRole);
        item->setData(QString(row.name + QStringLiteral(", ") + row.created), Qt::AccessibleTextRole);
        if (row.id == current)
            keep = m_model->rowCount();
        m_model->appendRow(item);
    }
    if (m_model->rowCount() > 0)
        m_list->setCurrentIndex(m_model->index(keep, 0));
    const bool any = !rows.empty();
    const bool busy = m_screen.busy();
    m_empty->setVisible(!any);
    m_list->setVisible(any);
    m_load->setVisible(any);
    m_delete->setVisible(any);
    // While the screen is busy, all three actions are disabled; "busy" is also set as a dynamic
    // property on the save button.
    m_save->setEnabled(!busy);
    m_load->setEnabled(!busy);
    m_delete->setEnabled(!busy);
    m_save->setProperty("busy", busy);
}

qint64 ScenarioPanel::currentId() const {
    const QModelIndex index = m_list->currentIndex();
    // Returns 0 without a current row; the callers act only on ids above 0.
    return index.isValid() ? index.data(kIdRole).toLongLong() : 0;
}

void ScenarioPanel::save() {
    // The name is cleared only when saveScenario reports success, so a rejected name stays in the
    // field for editing.
    if (m_screen.saveScenario(m_name->text()))
        m_name->clear();
}

void ScenarioPanel::loadCurrent() {
    // loaded() is emitted only when the screen actually loaded the scenario.
    if (const qint64 id = currentId(); id > 0 && m_screen.loadScenario(id))
        Q_EMIT loaded();
}

void ScenarioPanel::deleteCurrent() {
    // The list is not touched here; it changes when the screen emits scenariosChanged.
    if (const qint64 id = currentId(); id > 0)
        m_screen.deleteScenario(id);
}

} // namespace taktora::calc

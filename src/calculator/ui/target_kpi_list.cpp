/*
 * Builds and refreshes the card that lists a calculator screen's target KPIs as a grid of rows,
 * each with a KPI chooser, a value field, a unit label, a lock button and a remove button, with an
 * add row beneath. Every user action is passed to CalcScreen with its row index; the widgets never
 * change the state themselves. sync reads the rows that targetKpiRows derives from the screen
 * state, rebuilds the grid only when the row count differs, then writes each row into its widgets.
 * retranslate sets the fixed texts and forces a full rebuild before syncing.
 */
#include "calculator/ui/target_kpi_list.h"

#include "app/icons.h"
#include "app/services.h"
#include "app/theme.h"
#include "calculator/calc_screen.h"
#include "calculator/kpi_catalogue.h"
#include "calculator/target_kpis.h"
#include "recording/ui/session_style.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace taktora::calc {

namespace {
const QString kNs = QStringLiteral("calculator");

// Replaces the items with the options, keeping each option's key as item data, and disables the
// items whose option is not enabled, as far as the box's model is a QStandardItemModel. The
// blocker keeps clear and setCurrentIndex from emitting signals during the refill. If current is
// not among the keys, findData gives -1 and the box shows no selection.
void fillOptions(QComboBox* box, const std::vector<KpiOption>& options, const QString& current) {
    const QSignalBlocker block(box);
    box->clear();
    for (const KpiOption& o : options)
        box->addItem(o.text, o.key);
    if (auto* model = qobject_cast<QStandardItemModel*>(box->model()))
        for (int i = 0; i < int(options.size()); ++i)
            model->item(i)->setEnabled(options[size_t(i)].enabled);
    box->setCurrentIndex(box->findData(current));
}
} // namespace

// Column 0 stretches so the KPI chooser takes the spare width; the grid stays empty until sync or
// retranslate creates rows.
TargetKpiList::TargetKpiList(ShellServices& services, CalcScreen& screen, QWidget* parent)
    : QFrame(parent), m_services(services), m_screen(screen) {
    setObjectName(QStringLiteral("calcCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    m_title = textLabel(this, "heading");
    layout->addWidget(m_title);
    m_grid = new QGridLayout;
    m_grid->setColumnStretch(0, 1);
    layout->addLayout(m_grid);
    m_addRow = new QWidget(this);
    auto* add = new QHBoxLayout(m_addRow);
    add->setContentsMargins(0, 0, 0, 0);
    m_addKey = new QComboBox(m_addRow);
    m_addKey->setObjectName(QStringLiteral("addKpiKey"));
    m_add = new QPushButton(QStringLiteral("+"), m_addRow);
    m_add->setObjectName(QStringLiteral("addKpi"));
    add->addWidget(m_addKey, 1);
    add->addWidget(m_add);
    layout->addWidget(m_addRow);
    connect(m_add, &QPushButton::clicked, this, [this] {
        const QString key = m_addKey->currentData().toString();
        // An empty key means nothing is selected, as after a findData miss in fillOptions; then
        // nothing is added.
        if (!key.isEmpty())
            m_screen.addTargetKpi(key);
    });
}

void TargetKpiList::retranslate() {
    const Texts tr(m_services, kNs);
    m_title->setText(tr("calc.sections.targetKennzahlen"));
    m_add->setAccessibleName(tr("calc.addKennzahl"));
    m_add->setToolTip(tr("calc.addKennzahl"));
    m_addKey->setAccessibleName(tr("calc.addKennzahl"));
    // Dropping all rows first makes the following sync create them anew whenever the state has any
    // rows.
    rebuild(0);
    sync();
}

// Deletes every widget of the old rows, then creates count fresh rows in grid rows 0 to count-1.
// Each handler captures its index i, and sync fills m_rows[i] from row i of targetKpiRows, so that
// index is what reaches CalcScreen.
void TargetKpiList::rebuild(int count) {
    for (Row& r : m_rows)
        for (QWidget* w : std::initializer_list<QWidget*>{r.key, r.value, r.unit, r.lock, r.remove})
            delete w;
    m_rows.clear();
    for (int i = 0; i < count; ++i) {
        Row r;
        r.key = new QComboBox(this);
        r.value = new QLineEdit(this);
        // The index makes each field's name distinct, e.g. "kpiValue2" for the third row.
        r.value->setObjectName(QStringLiteral("kpiValue%1").arg(i));
        r.value->setPlaceholderText(QStringLiteral("0"));
        r.value->setMaximumWidth(120);
        r.unit = textLabel(this, "muted", false);
        r.lock = new QPushButton(this);
        r.remove = new QPushButton(this);
        r.remove->setIcon(icons::icon(QStringLiteral("close"), theme::colors().textMuted));
        r.remove->setObjectName(QStringLiteral("iconPush"));
        // activated fires only on a user's choice, not on fillOptions' setCurrentIndex, so a
        // refresh never sends the key back to the screen.
        connect(r.key, &QComboBox::activated, this, [this, i, box = r.key](int index) {
            m_screen.setTargetKpiKey(i, box->itemData(index).toString());
        });
        // textEdited fires only on typing, not on the setText in sync, so refreshing the field
        // does not echo into the state.
        connect(r.value, &QLineEdit::textEdited, this,
                [this, i](const QString& t) { m_screen.typeTargetKpiValue(i, t); });
        connect(r.lock, &QPushButton::clicked, this, [this, i] { m_screen.toggleTargetKpiLock(i); });
        connect(r.remove, &QPushButton::clicked, this, [this, i] { m_screen.removeTargetKpi(i); });
        m_grid->addWidget(r.key, i, 0);
        m_grid->addWidget(r.value, i, 1);
        m_grid->addWidget(r.unit, i, 2);
        m_grid->addWidget(r.lock, i, 3);
        m_grid->addWidget(r.remove, i, 4);
        m_rows.push_back(r);
    }
}

void TargetKpiList::sync() {
    const Texts tr(m_services, kNs);
    const std::vector<KpiInfo> catalogue = kpiCatalogue();
    CalcLinks& links = m_screen.links();
    const auto rows = targetKpiRows(m_screen.state(), catalogue, links.liveValues(),
                                    [&links](Id id) { return links.recordingName(id); });
    // Rows are rebuilt only when the count changes, so ordinary refreshes keep the widgets and the
    // field being edited.
    if (int(rows.size()) != int(m_rows.size()))
        rebuild(int(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const TargetKpiRow& row = rows[i];
        Row& r = m_rows[i];
        fillOptions(r.key, row.options, row.key);
        r.key->setAccessibleName(row.label);
        r.key->setEnabled(!row.locked);
        r.value->setAccessibleName(row.label);
        r.value->setReadOnly(row.locked);
        // A focused field is left as it is so a refresh cannot overwrite what the user is typing;
        // otherwise the text is set only when it differs.
        if (!r.value->hasFocus() && r.value->text() != row.valueText)
            r.value->setText(row.valueText);
        // The unit is followed by a space and the link text; with empty link text only the unit is
        // shown.
        r.unit->setText(row.unit + (row.linkText.isEmpty() ? QString() : QLatin1Char(' ') + row.linkText));
        r.lock->setText(row.lockLabel);
        r.lock->setProperty("locked", row.locked);
        r.lock->setAccessibleName(row.lockLabel);
        r.lock->setToolTip(row.lockLabel);
        r.remove->setAccessibleName(row.removeLabel);
        r.remove->setToolTip(row.removeLabel);
        // A locked row can neither change its KPI, nor be removed, nor be typed into.
        r.remove->setEnabled(!row.locked);
    }
    // The add row's options are refilled only while it is visible.
    const TargetKpiAddRow add = targetKpiAddRow(m_screen.state(), catalogue);
    m_addRow->setVisible(add.visible);
    if (add.visible)
        fillOptions(m_addKey, add.options, add.preselected);
}

} // namespace taktora::calc

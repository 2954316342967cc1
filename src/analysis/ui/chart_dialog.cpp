/*
 * A modal form that builds a chart configuration in m_choice from a name field, chart-type
 * buttons, x-axis and metric pickers, and layout buttons. Each control writes into m_choice, and
 * most then call refresh. refresh sets every control back from m_choice, rebuilds the metric
 * options for the chart type and calculator link, and hides layouts the type does not accept. save
 * writes the fields as a new or updated configuration and accepts; remove deletes the existing
 * one. A database error shows a toast and leaves the dialog open.
 */
#include "analysis/ui/chart_dialog.h"

#include "analysis/chart_config_ops.h"
#include "analysis/metrics.h"
#include "analysis/ui/option_picker.h"
#include "app/toasts.h"
#include "store/error.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace taktora::analysis {
namespace {

constexpr int kPanelWidth = 460;

// Plain text keeps names from being read as rich text; the buddy ties the label to its field.
QLabel* fieldLabel(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(buddy);
    return label;
}

} // namespace

ChartDialog::ChartDialog(Database& db, Id sessionId, std::optional<ChartConfig> existing, int nextSortOrder,
                         bool calculatorLinked, QWidget* parent, Translate tr)
    : BackdropDialog(parent, kPanelWidth), m_db(db), m_sessionId(sessionId), m_existing(std::move(existing)),
      m_nextSortOrder(nextSortOrder), m_calculatorLinked(calculatorLinked), m_tr(std::move(tr)) {
    auto text = [this](const QString& key) { return chartDialogText(m_tr, key); };
    setWindowTitle(text(m_existing ? QStringLiteral("editTitle") : QStringLiteral("newTitle")));
    setAccessibleName(windowTitle());
    // Both an existing and a default configuration go through withValidChoice before any control
    // is set from them, as chooseChartType also does.
    m_choice = withValidChoice(m_existing.value_or(ChartConfig{}));

    auto* layout = new QVBoxLayout(content());
    layout->setContentsMargins(20, 18, 20, 18);
    layout->setSpacing(6);
    auto* title = new QLabel(windowTitle(), this);
    title->setTextFormat(Qt::PlainText);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    title->setFont(bold);
    layout->addWidget(title);
    layout->addSpacing(6);

    m_name = new QLineEdit(m_choice.name, this);
    m_name->setPlaceholderText(
        m_tr(QStringLiteral("analysis.chartNamePlaceholder"), QStringLiteral("session")));
    m_name->setAccessibleName(text(QStringLiteral("nameLabel")));
    m_name->setMaxLength(100);
    layout->addWidget(fieldLabel(text(QStringLiteral("nameLabel")), m_name, this));
    layout->addWidget(m_name);

    auto* typeGrid = new QGridLayout;
    m_types = new QButtonGroup(this);
    int i = 0;
    for (const auto& t : chartTypes()) {
        auto* b = new QPushButton(text(QString::fromLatin1(t.labelKey)), this);
        b->setCheckable(true);
        b->setAccessibleName(b->text());
        // The key is kept on the button so the click handler and refresh can map buttons back to
        // types.
        b->setProperty("chartType", QString::fromLatin1(t.key));
        m_types->addButton(b);
        // Four buttons per row: the sixth type, index 5, goes to row 1, column 1.
        typeGrid->addWidget(b, i / 4, i % 4);
        ++i;
    }
    layout->addSpacing(8);
    layout->addWidget(new QLabel(text(QStringLiteral("chartTypeLabel")), this));
    layout->addLayout(typeGrid);
    connect(m_types, &QButtonGroup::buttonClicked, this,
            [this](QAbstractButton* b) { chooseChartType(b->property("chartType").toString()); });

    m_axis = new OptionPicker({}, this);
    m_axis->setOptions(xAxisOptions(m_tr));
    layout->addSpacing(8);
    layout->addWidget(fieldLabel(text(QStringLiteral("xAxisLabel")), m_axis, this));
    layout->addWidget(m_axis);
    // An x-axis pick only stores the key; no other control depends on it.
    connect(m_axis, &OptionPicker::picked, this, [this](const QString& key) { m_choice.xAxis = key; });

    m_metric = new OptionPicker({}, this);
    layout->addSpacing(8);
    layout->addWidget(fieldLabel(text(QStringLiteral("yAxisLabel")), m_metric, this));
    layout->addWidget(m_metric);
    // A metric pick refreshes so the calculator hint follows the new metric.
    connect(m_metric, &OptionPicker::picked, this, [this](const QString& key) {
        m_choice.yAxis = key;
        refresh();
    });
    m_hint = new QLabel(text(QStringLiteral("calculatorRequired")), this);
    m_hint->setTextFormat(Qt::PlainText);
    m_hint->setWordWrap(true);
    m_hint->setProperty("role", QStringLiteral("warning"));
    layout->addWidget(m_hint);

    m_layoutRow = new QWidget(this);
    auto* layoutRow = new QVBoxLayout(m_layoutRow);
    layoutRow->setContentsMargins(0, 8, 0, 0);
    layoutRow->addWidget(new QLabel(text(QStringLiteral("layoutLabel")), m_layoutRow));
    auto* layoutButtons = new QHBoxLayout;
    m_layouts = new QButtonGroup(this);
    for (const auto& l : layouts()) {
        auto* b = new QPushButton(text(QString::fromLatin1(l.labelKey)), m_layoutRow);
        b->setCheckable(true);
        b->setAccessibleName(b->text());
        b->setProperty("layout", QString::fromLatin1(l.key));
        m_layouts->addButton(b);
        layoutButtons->addWidget(b);
    }
    layoutRow->addLayout(layoutButtons);
    layout->addWidget(m_layoutRow);
    connect(m_layouts, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* b) {
        m_choice.layoutMode = b->property("layout").toString();
        refresh();
    });

    layout->addSpacing(12);
    auto* buttons = new QHBoxLayout;
    // The delete button exists only for an existing configuration, and m_delete stays null
    // otherwise. This is the only way to reach remove, which dereferences m_existing.
    if (m_existing) {
        m_delete = new QPushButton(m_tr(QStringLiteral("actions.delete"), QStringLiteral("common")), this);
        m_delete->setAccessibleName(m_delete->text());
        buttons->addWidget(m_delete);
        connect(m_delete, &QPushButton::clicked, this, &ChartDialog::remove);
    }
    buttons->addStretch(1);
    auto* cancel = new QPushButton(m_tr(QStringLiteral("actions.cancel"), QStringLiteral("common")), this);
    cancel->setAccessibleName(cancel->text());
    m_save = new QPushButton(m_tr(QStringLiteral("actions.save"), QStringLiteral("common")), this);
    m_save->setAccessibleName(m_save->text());
    // The default button, so Enter saves.
    m_save->setDefault(true);
    m_save->setProperty("primary", true);
    buttons->addWidget(cancel);
    buttons->addWidget(m_save);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, &ChartDialog::save);
    // Every name edit refreshes so the save button follows whether the trimmed name is empty.
    connect(m_name, &QLineEdit::textChanged, this, [this] { refresh(); });
    m_name->setFocus();
    refresh();
}

// Re-validates the whole choice after the type changes, since the axes or layout held for the old
// type may not suit the new one.
void ChartDialog::chooseChartType(const QString& type) {
    m_choice.chartType = type;
    m_choice = withValidChoice(m_choice);
    refresh();
}

// Sets each type button's checked state from m_choice, so only the chosen type is checked.
void ChartDialog::refresh() {
    for (auto* b : m_types->buttons())
        b->setChecked(b->property("chartType").toString() == m_choice.chartType);
    m_axis->setCurrent(m_choice.xAxis);
    // The metric list is rebuilt each time because it depends on both the chart type and the
    // calculator link.
    m_metric->setOptions(metricOptions(m_tr, m_choice.chartType, m_calculatorLinked));
    m_metric->setCurrent(m_choice.yAxis);
    // The warning shows only when the chosen metric needs a calculator and none is linked.
    m_hint->setVisible(!m_calculatorLinked && isCalculatorMetric(m_choice.yAxis));
    const QStringList accepted = allowedLayouts(m_choice.chartType);
    // The layout row is hidden when the type accepts at most one layout, because there is nothing
    // to choose.
    m_layoutRow->setVisible(accepted.size() > 1);
    for (auto* b : m_layouts->buttons()) {
        const QString key = b->property("layout").toString();
        b->setVisible(accepted.contains(key));
        b->setChecked(key == m_choice.layoutMode);
    }
    m_save->setEnabled(!m_name->text().trimmed().isEmpty());
    // Placed last so the box fits the rows that were just shown or hidden.
    placePanel();
}

void ChartDialog::save() {
    const QString name = m_name->text().trimmed();
    // An empty trimmed name writes nothing; the disabled save button normally prevents this.
    if (name.isEmpty())
        return;
    const QString saveText = m_save->text();
    // The button is disabled and shows "..." while the write runs; both paths below restore its
    // text.
    m_save->setEnabled(false);
    m_save->setText(QStringLiteral("..."));
    Json fields = Json::object();
    fields["name"] = toStd(name);
    fields["chartType"] = toStd(m_choice.chartType);
    fields["xAxis"] = toStd(m_choice.xAxis);
    fields["yAxis"] = toStd(m_choice.yAxis);
    fields["layoutMode"] = toStd(m_choice.layoutMode);
    fields["sessionId"] = m_sessionId;
    // Every saved configuration covers all recordings.
    fields["recordings"] = "all";
    // An edited configuration keeps its sort order; a new one takes the order the caller passed
    // in.
    fields["sortOrder"] = m_existing ? m_existing->sortOrder : m_nextSortOrder;
    try {
        if (m_existing)
            updateChartConfig(m_db, m_existing->id, fields);
        else
            createChartConfig(m_db, fields);
    } catch (const Error& e) {
        m_save->setText(saveText);
        m_save->setEnabled(true);
        toast(e.message(), ToastKind::Error);
        return;
    }
    m_save->setText(saveText);
    // Stores the trimmed name so a caller reading choice() after accept sees what was saved.
    m_choice.name = name;
    accept();
}

// Deletes the configuration being edited; on failure the dialog stays open and a toast shows the
// error.
void ChartDialog::remove() {
    try {
        deleteChartConfig(m_db, m_existing->id);
    } catch (const Error& e) {
        toast(e.message(), ToastKind::Error);
        return;
    }
    accept();
}

} // namespace taktora::analysis

/*
 * Shows the work standard as a table sized to all its rows, with a units-per-hour line and a
 * formula hint beneath it. setStandard stores the units per hour and hands steps and standard to
 * the model; every model reset refits the table height, so the surrounding page scrolls instead of
 * the table. The model's ratingCommitted is forwarded as this widget's own signal. retranslate
 * renews the accessible name, the formula text, the model's look and the units line.
 */
#include "recording/ui/work_standard_block.h"

#include "recording/number_format.h"
#include "recording/ui/session_style.h"
#include "recording/ui/table_focus.h"
#include "recording/ui/work_standard_model.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace taktora {

namespace {
// Pixel height of each row; the vertical header and fitHeight both use it, so the computed table
// height matches the drawn rows.
constexpr int kRowHeight = 30;
} // namespace

WorkStandardBlock::WorkStandardBlock(Translate translate, QWidget* parent)
    : QWidget(parent), m_tr(std::move(translate)) {
    setObjectName(QStringLiteral("workStandardBlock"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    // The model keeps its own copy of the translation: Qt's teardown may ask
    // it for header texts after this widget is gone.
    Translate tr = m_tr;
    // Adapts the two-argument translation to the model's one-key form by passing no values.
    m_model = new WorkStandardModel([tr](const char* key) { return tr(key, {}); }, this);
    connect(m_model, &WorkStandardModel::ratingCommitted, this, &WorkStandardBlock::ratingCommitted);

    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("workStandardTable"));
    m_table->setModel(m_model);
    // A click or a typed digit on a rating opens its field; the other cells only show.
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed | QAbstractItemView::CurrentChanged);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setAlternatingRowColors(true);
    m_table->setWordWrap(false);
    m_table->setTextElideMode(Qt::ElideRight);
    m_table->setShowGrid(false);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    // No scroll bars: the name column stretches to the width and fitHeight makes the table as tall
    // as its rows.
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QHeaderView* header = m_table->horizontalHeader();
    header->setHighlightSections(false);
    header->setMinimumSectionSize(40);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The step name takes the width left after the number columns have been sized to their
    // contents.
    header->setSectionResizeMode(WorkStandardModel::NameColumn, QHeaderView::Stretch);
    m_table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_model, &QAbstractItemModel::modelReset, this, &WorkStandardBlock::fitHeight);
    // Needs the model already set, since the selection model it connects to comes with setModel.
    makePageTable(m_table);
    layout->addWidget(m_table);

    m_units = textLabel(this, "strong");
    m_units->setObjectName(QStringLiteral("workStandardUnits"));
    layout->addWidget(m_units);
    m_formula = textLabel(this, "hint");
    layout->addWidget(m_formula);

    retranslate();
    fitHeight();
}

void WorkStandardBlock::setStandard(const std::vector<Step>& steps, const WorkStandard& standard) {
    m_unitsPerHour = standard.unitsPerHourAtStandard;
    m_model->setStandard(steps, standard);
    showUnits();
}

void WorkStandardBlock::showUnits() {
    // A rate of zero or below shows "--" instead of a number; otherwise one decimal is shown.
    const QString value = m_unitsPerHour > 0 ? numbers::formatFixed(m_unitsPerHour, 1) : QStringLiteral("--");
    m_units->setText(m_tr("workStandard.unitsPerHour", {{QStringLiteral("value"), value}}));
}

void WorkStandardBlock::retranslate() {
    m_table->setAccessibleName(m_tr("workStandard.title", {}));
    m_formula->setText(m_tr("workStandard.formula", {}));
    // Lets the view fetch header texts and colours again without a model reset.
    m_model->refreshLook();
    showUnits();
}

void WorkStandardBlock::fitHeight() {
    // The page scrolls, not the table: it is as tall as its rows.
    const int height = m_table->horizontalHeader()->sizeHint().height() + m_model->rowCount() * kRowHeight +
                       2 * m_table->frameWidth();
    // Skipped when the height is unchanged, which avoids a needless relayout.
    if (m_table->height() != height)
        m_table->setFixedHeight(height);
}

void WorkStandardBlock::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A new font or style can change the header height and frame width that fitHeight depends on.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitHeight();
}

} // namespace taktora

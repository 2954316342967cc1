#include "recording/ui/cycle_results_table.h"

#include "app/icons.h"
#include "app/theme.h"
#include "recording/ui/exclude_action.h"
#include "recording/ui/table_focus.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <QAction>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace taktora {

namespace {

constexpr int kRowHeight = 32;
constexpr int kCycleColumnWidth = 84;
constexpr int kStepColumnWidth = 104;

double pulsePhase() {
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return 0.5 + 0.5 * std::sin(2 * std::numbers::pi * double(clock.elapsed() % 1000) / 1000.0);
}

// Paints the running step's cell breathing in the accent colour.
class PulseDelegate : public QStyledItemDelegate {
public:
    PulseDelegate(CycleResultsModel* model, QObject* parent) : QStyledItemDelegate(parent), m_model(model) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (index == m_model->runningCell()) {
            QColor c = theme::colors().accent;
            c.setAlphaF(float(0.15 + 0.3 * pulsePhase()));
            p->fillRect(option.rect.adjusted(2, 3, -2, -3), c);
        }
        QStyledItemDelegate::paint(p, option, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // A time's mark sits beside its right-aligned text, not at the far edge of a wide column.
        if (index.column() > 0)
            option->decorationPosition = QStyleOptionViewItem::Right;
    }

private:
    CycleResultsModel* m_model;
};

} // namespace

CycleResultsSection::CycleResultsSection(QWidget* parent) : QWidget(parent) {
    m_toggle = new QToolButton(this);
    m_toggle->setObjectName(QStringLiteral("sectionToggle"));
    m_toggle->setCheckable(true);
    m_toggle->setChecked(true);
    m_toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toggle->setAutoRaise(true);
    m_toggle->setCursor(Qt::PointingHandCursor);
    QFont f = m_toggle->font();
    f.setPixelSize(17);
    f.setWeight(QFont::Bold);
    m_toggle->setFont(f);

    m_model = new CycleResultsModel(this);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("cycleResultsTable"));
    m_table->setModel(m_model);
    m_table->setItemDelegate(new PulseDelegate(m_model, m_table));
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_table->horizontalHeader()->setDefaultSectionSize(kStepColumnWidth);
    m_table->horizontalHeader()->setMinimumSectionSize(64);
    m_table->horizontalHeader()->setTextElideMode(Qt::ElideRight);
    m_table->horizontalHeader()->setStretchLastSection(false);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_table->setShowGrid(false);
    m_table->setAlternatingRowColors(true);
    m_table->setWordWrap(false);
    makePageTable(m_table);
    QHeaderView* header = m_table->horizontalHeader();
    m_model->setHeaderFit([header](int section, const QString& text) {
        QFont bold = header->font();
        bold.setWeight(QFont::DemiBold);
        return QFontMetrics(bold).elidedText(text, Qt::ElideRight, header->sectionSize(section) - 12);
    });
    connect(header, &QHeaderView::sectionResized, m_model,
            [this](int section) { m_model->headerResized(section); });

    m_exclude = makeExcludeAction(m_table);
    m_exclude->setEnabled(false);
    connect(m_exclude, &QAction::triggered, this, [this] {
        if (const auto time = m_model->storedTimeAt(m_table->currentIndex()); time && m_exclusionEnabled)
            Q_EMIT exclusionRequested(time->step, time->cycle, !time->excluded);
    });
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_table, &QWidget::customContextMenuRequested, this, &CycleResultsSection::openCellMenu);
    connect(m_table->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &CycleResultsSection::updateExcludeAction);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_toggle, 0, Qt::AlignLeft);
    layout->addWidget(m_table);

    connect(m_toggle, &QToolButton::toggled, this, [this](bool open) {
        m_table->setVisible(open);
        restyle();
    });
    m_pulse.setInterval(50);
    connect(&m_pulse, &QTimer::timeout, this, [this] {
        const QModelIndex cell = m_model->runningCell();
        if (cell.isValid())
            m_table->viewport()->update(m_table->visualRect(cell));
    });
    restyle();
    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, [this] { restyle(); });
}

void CycleResultsSection::restyle() {
    const auto& c = theme::colors();
    m_toggle->setIcon(icons::icon(isOpen() ? QStringLiteral("chevron-down") : QStringLiteral("chevron-right"),
                                  c.text, {}, 18));
}

void CycleResultsSection::setContent(const CyclesReport& report, int cyclesShown,
                                     const QStringList& stepNames, const StepList* stored) {
    m_cyclesShown = cyclesShown;
    m_names = stepNames;
    m_model->setContent(report, cyclesShown, stepNames, stored);
    updateExcludeAction();
    fitColumns();
    fitHeight();
    const bool pulse = report.recording && isVisible();
    if (pulse && !m_pulse.isActive())
        m_pulse.start();
    else if (!pulse)
        m_pulse.stop();
}

void CycleResultsSection::retranslate(const QString& heading, const QString& cycleColumn,
                                      const QString& totalColumn) {
    m_toggle->setText(heading);
    m_toggle->setAccessibleName(heading);
    m_table->setAccessibleName(heading);
    m_model->setTexts(cycleColumn, totalColumn);
}

void CycleResultsSection::setExclusionTexts(const QString& exclude, const QString& include,
                                            CycleResultsModel::MarkTexts marks) {
    m_excludeText = exclude;
    m_includeText = include;
    m_model->setMarkTexts(std::move(marks));
    updateExcludeAction();
}

void CycleResultsSection::setExclusionEnabled(bool enabled) {
    m_exclusionEnabled = enabled;
    updateExcludeAction();
}

void CycleResultsSection::updateExcludeAction() {
    const auto time = m_model->storedTimeAt(m_table->currentIndex());
    m_exclude->setText(time && time->excluded ? m_includeText : m_excludeText);
    m_exclude->setEnabled(time.has_value() && m_exclusionEnabled);
}

void CycleResultsSection::openCellMenu(const QPoint& pos) {
    // Unsaved runs (stopwatch pages) have nothing to exclude.
    if (!m_model->hasStoredTimes())
        return;
    const QModelIndex cell = m_table->indexAt(pos);
    if (cell.isValid())
        m_table->setCurrentIndex(cell);
    updateExcludeAction();
    popUpTimeMenu(m_table, m_exclude, m_table->viewport()->mapToGlobal(pos));
}

bool CycleResultsSection::isOpen() const {
    return m_toggle->isChecked();
}

void CycleResultsSection::setOpen(bool open) {
    m_toggle->setChecked(open);
}

void CycleResultsSection::fitColumns() {
    // Few steps share the width; many keep a readable width and scroll sideways.
    QHeaderView* header = m_table->horizontalHeader();
    const int columns = header->count();
    if (columns == 0)
        return;
    const bool stretch = kCycleColumnWidth + (columns - 1) * kStepColumnWidth <= m_table->viewport()->width();
    const auto mode = stretch ? QHeaderView::Stretch : QHeaderView::Interactive;
    for (int c = 1; c < columns; ++c) {
        if (header->sectionResizeMode(c) != mode)
            header->setSectionResizeMode(c, mode);
    }
    if (header->sectionResizeMode(0) != QHeaderView::Fixed)
        header->setSectionResizeMode(0, QHeaderView::Fixed);
    if (header->sectionSize(0) != kCycleColumnWidth)
        header->resizeSection(0, kCycleColumnWidth);
}

void CycleResultsSection::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitColumns();
}

void CycleResultsSection::fitHeight() {
    // Every cycle row is visible; the page scrolls, the table only sideways. The
    // header's own size hint would measure all 150 step names on every tap.
    const int header = m_table->horizontalHeader()->fontMetrics().height() + 14;
    if (m_table->horizontalHeader()->height() != header)
        m_table->horizontalHeader()->setFixedHeight(header);
    const int bar = m_table->horizontalScrollBar()->sizeHint().height();
    m_table->setFixedHeight(header + m_model->rowCount() * kRowHeight + 2 + bar);
}

} // namespace taktora

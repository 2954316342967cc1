#include "recording/ui/cycle_results_table.h"

#include "app/icons.h"
#include "app/theme.h"
#include "recording/cycle_colors.h"
#include "recording/duration_format.h"
#include "recording/ui/table_focus.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <QElapsedTimer>
#include <QHeaderView>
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
const QString kDash = QStringLiteral("—");

QPixmap dot(const QColor& from, const QColor& to) {
    const qreal dpr = 2;
    QPixmap pm(int(12 * dpr), int(12 * dpr));
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 12, 12);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QRectF(1, 1, 10, 10));
    return pm;
}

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

private:
    CycleResultsModel* m_model;
};

} // namespace

void CycleResultsModel::setContent(const CyclesReport& report, int cyclesShown,
                                   const QStringList& stepNames) {
    int rows = std::max(cyclesShown, int(report.completedCycles.size()));
    if (report.recording)
        rows = std::max(rows, report.currentCycle + 1);
    int best = -1;
    for (int i = 0; i < int(report.completedCycles.size()); ++i) {
        if (best < 0 || report.completedCycles[std::size_t(i)].totalMs <
                            report.completedCycles[std::size_t(best)].totalMs)
            best = i;
    }
    // A tap only adds to the report; anything else (steps deleted, moved or reset) redraws it all.
    const std::size_t kept = std::min(m_report.completedCycles.size(), report.completedCycles.size());
    const bool rewritten =
        !std::equal(report.completedCycles.begin(), report.completedCycles.begin() + long(kept),
                    m_report.completedCycles.begin());
    const bool reshape = rows != m_rows || stepNames.size() != m_steps || rewritten;
    if (reshape) {
        beginResetModel();
    }
    // Only the rows a tap can change: the cycle being recorded, the ones just
    // completed and the best one before and after.
    std::vector<int> touched = {m_best, best};
    if (m_report.recording)
        touched.push_back(m_report.currentCycle);
    if (report.recording)
        touched.push_back(report.currentCycle);
    const int completedBefore = int(m_report.completedCycles.size());
    const int completedAfter = int(report.completedCycles.size());
    for (int c = std::min(completedBefore, completedAfter); c < std::max(completedBefore, completedAfter);
         ++c)
        touched.push_back(c);
    const bool namesChanged = stepNames != m_names;
    m_report = report;
    m_names = stepNames;
    m_rows = rows;
    m_steps = int(stepNames.size());
    m_best = best;
    if (reshape) {
        endResetModel();
        return;
    }
    for (int cycle : touched) {
        if (cycle >= 0 && cycle < m_rows) {
            const int row = m_rows - 1 - cycle;
            Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
        }
    }
    if (namesChanged)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void CycleResultsModel::setTexts(const QString& cycleColumn, const QString& totalColumn) {
    m_cycleColumn = cycleColumn;
    m_totalColumn = totalColumn;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int CycleResultsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int CycleResultsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_steps + 2;
}

CycleResultsModel::Kind CycleResultsModel::kindOf(int cycle) const {
    if (cycle < int(m_report.completedCycles.size()))
        return Kind::Completed;
    if (m_report.recording && cycle == m_report.currentCycle)
        return Kind::Recording;
    return Kind::Pending;
}

QModelIndex CycleResultsModel::runningCell() const {
    if (!m_report.recording || m_report.currentStep >= m_steps)
        return {};
    return index(m_rows - 1 - m_report.currentCycle, 1 + m_report.currentStep);
}

QVariant CycleResultsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int cycle = cycleOfRow(index.row());
    const int column = index.column();
    const Kind kind = kindOf(cycle);
    switch (role) {
    case Qt::DisplayRole: {
        if (column == 0)
            return QString::number(cycle + 1);
        const int step = column - 1;
        // A step without a duration in the run (added or moved in after it) shows a dash.
        auto cell = [](const std::vector<double>& durations, int at) {
            return at < int(durations.size()) && !std::isnan(durations[std::size_t(at)])
                       ? formatSeconds(durations[std::size_t(at)])
                       : kDash;
        };
        if (kind == Kind::Completed) {
            const CycleResult& r = m_report.completedCycles[std::size_t(cycle)];
            if (column == m_steps + 1)
                return formatSeconds(r.totalMs);
            return cell(r.durationsMs, step);
        }
        if (kind == Kind::Recording && column <= m_steps)
            return cell(m_report.currentDurationsMs, step);
        return kDash;
    }
    case Qt::DecorationRole:
        if (column == 0) {
            if (kind == Kind::Pending)
                return dot(theme::colors().border, theme::colors().border);
            const CycleGradient g = cycleGradient(cycle);
            return dot(g.from, g.to);
        }
        return {};
    case Qt::ForegroundRole:
        if (kind == Kind::Completed && cycle == m_best)
            return theme::colors().success;
        if (kind == Kind::Recording)
            return theme::colors().accent;
        if (kind == Kind::Pending)
            return theme::colors().textMuted;
        return {};
    case Qt::FontRole:
        if (column == m_steps + 1 || (kind == Kind::Completed && cycle == m_best)) {
            QFont f;
            f.setWeight(QFont::DemiBold);
            return f;
        }
        return {};
    case Qt::TextAlignmentRole:
        return column == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                           : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant CycleResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    const bool stepColumn = section >= 1 && section <= m_steps;
    if (role == Qt::DisplayRole) {
        if (section == 0)
            return m_cycleColumn;
        if (section == m_steps + 1)
            return m_totalColumn;
        const QString& name = m_names[section - 1];
        const QString text = name.isEmpty() ? QStringLiteral("S%1").arg(section) : name;
        return m_fit ? m_fit(section, text) : text;
    }
    if (role == Qt::ToolTipRole && stepColumn)
        return m_names[section - 1];
    if (role == Qt::TextAlignmentRole)
        return section == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                            : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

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
                                     const QStringList& stepNames) {
    m_cyclesShown = cyclesShown;
    m_names = stepNames;
    m_model->setContent(report, cyclesShown, stepNames);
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

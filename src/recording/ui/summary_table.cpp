/*
 * Builds the analysis block under a recording and keeps its parts in step. setData turns the steps
 * into figures with summaryFigures, hands them to the table model, the boxes and the settings
 * line, and decides whether the page of cycle columns jumps. Paging goes through setFirstVisible,
 * which clamps the first cycle, moves the model and refits the columns. fitColumns sizes every
 * column after the name from its widest text and fixes the table's height to its rows, so the page
 * scrolls and the table does not. Work-measurement figures are computed only while the host has
 * made them available, from the steps kept by setData and the stored allowance and accuracy.
 */
#include "recording/ui/summary_table.h"

#include "app/icons.h"
#include "app/services.h"
#include "app/theme.h"
#include "i18n/catalog.h"
#include "recording/step_names.h"
#include "recording/summary_settings_input.h"
#include "recording/ui/session_style.h"
#include "recording/ui/summary_boxes.h"
#include "recording/ui/summary_calc_guide.h"
#include "recording/ui/summary_settings_line.h"
#include "recording/ui/summary_table_model.h"
#include "recording/ui/table_focus.h"
#include "recording/ui/work_standard_block.h"

#include <algorithm>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace taktora {

namespace {
// Translation namespace for every key looked up here and through the lambdas handed to the model,
// boxes, settings line and guide.
const QString kNs = QStringLiteral("recording");
// Fixed height of every table row; fitColumns multiplies it by the row count to size the table, so
// the vertical header must use the same value.
constexpr int kRowHeight = 30;
// Default padding on each side of a cell; fitColumns drops it to 3 when the columns would not fit
// beside the name.
constexpr int kCellPadding = 10;

// Keeps cell texts off the cell edges; the row background still fills the cell.
class PaddedDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Set by fitColumns before it resizes the sections, so painting and the section widths use the
    // same padding.
    void setPadding(int padding) { m_padding = padding; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem padded(option);
        // Only the rect handed on is narrowed, horizontally; the caller's option stays untouched.
        padded.rect.adjust(m_padding, 0, -m_padding, 0);
        QStyledItemDelegate::paint(painter, padded, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Widened by both paddings so the text rect left after paint's adjustment is as wide as
        // the plain hint.
        return QStyledItemDelegate::sizeHint(option, index) + QSize(2 * m_padding, 0);
    }

private:
    int m_padding = kCellPadding;
};

// Narrowest width the step-name column keeps when fitColumns decides whether the other columns fit
// or must scroll sideways.
constexpr int kMinNameWidth = 90;
} // namespace

SummaryTable::SummaryTable(ShellServices& services, QWidget* parent) : QWidget(parent), m_services(services) {
    setObjectName(QStringLiteral("summaryTableWidget"));
    // The model and boxes keep these; they must not reach into this widget,
    // which Qt's teardown may still ask for header texts after it is gone.
    ShellServices* shell = &services;
    auto trKey = [shell](const char* key) { return shell->tr(QString::fromLatin1(key), {}, kNs); };
    auto trValues = [shell](const char* key, const QVariantMap& values) {
        return shell->tr(QString::fromLatin1(key), values, kNs);
    };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    m_paging = new QWidget(this);
    auto* paging = new QHBoxLayout(m_paging);
    paging->setContentsMargins(0, 0, 0, 0);
    m_prev = new QPushButton(m_paging);
    m_next = new QPushButton(m_paging);
    m_pageLabel = new QLabel(m_paging);
    m_pageLabel->setTextFormat(Qt::PlainText);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    paging->addStretch(1);
    paging->addWidget(m_prev);
    paging->addWidget(m_pageLabel);
    paging->addWidget(m_next);
    paging->addStretch(1);
    // Each click moves the page by one cycle; setFirstVisible clamps, so the page cannot move past
    // either end.
    connect(m_prev, &QPushButton::clicked, this, [this] { setFirstVisible(m_first - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { setFirstVisible(m_first + 1); });
    layout->addWidget(m_paging);

    m_model = new SummaryTableModel(trKey, this);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("summaryTable"));
    m_table->setModel(m_model);
    // fitColumns casts itemDelegate() back to PaddedDelegate, so this must stay the table's
    // delegate.
    m_table->setItemDelegate(new PaddedDelegate(m_table));
    // Table resizes come back through eventFilter, which refits the columns to the new viewport
    // width.
    m_table->installEventFilter(this);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setAlternatingRowColors(true);
    m_table->setWordWrap(false);
    m_table->setTextElideMode(Qt::ElideRight);
    m_table->setShowGrid(false);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    // Both bars start off: the height is fixed to the rows, and fitColumns turns the horizontal
    // bar on only when the columns overflow.
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->horizontalHeader()->setMinimumSectionSize(40);
    m_table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The page scrolls, not the table: it is as tall as its rows.
    connect(m_model, &QAbstractItemModel::modelReset, this, &SummaryTable::fitTableHeight);
    makePageTable(m_table);
    layout->addWidget(m_table);

    m_workSwitch = new QCheckBox(this);
    m_workSwitch->setObjectName(QStringLiteral("workStandardSwitch"));
    // Starts from the stored preference; it stays hidden until setWorkMeasurementAvailable shows
    // it.
    m_workSwitch->setChecked(m_services.preferences().workStandardShown());
    m_workSwitch->hide();
    connect(m_workSwitch, &QCheckBox::toggled, this, [this](bool on) {
        // The choice is stored before the block is rebuilt, so it shows or hides at once.
        m_services.preferences().setWorkStandardShown(on);
        refreshWorkStandard();
    });
    layout->addWidget(m_workSwitch, 0, Qt::AlignLeft);
    m_workBlock = new WorkStandardBlock(trValues, this);
    m_workBlock->hide();
    connect(m_workBlock, &WorkStandardBlock::ratingCommitted, this, &SummaryTable::ratingChanged);
    layout->addWidget(m_workBlock);

    m_boxes = new SummaryBoxes(trValues, this);
    layout->addWidget(m_boxes);

    m_observations = textLabel(this, "muted");
    m_observations->setObjectName(QStringLiteral("observationsLine"));
    m_observations->hide();
    layout->addWidget(m_observations);

    m_legend = new QLabel(this);
    m_legend->setTextFormat(Qt::PlainText);
    m_legend->setWordWrap(true);
    setTextRole(m_legend, "hint");
    layout->addWidget(m_legend);

    m_settings = new SummarySettingsLine(trValues, this);
    // Forwarded unchanged; the host stores the values and hands them back with the next setData.
    connect(m_settings, &SummarySettingsLine::annualSalaryChanged, this, &SummaryTable::annualSalaryChanged);
    connect(m_settings, &SummarySettingsLine::cyclesPerDayChanged, this, &SummaryTable::cyclesPerDayChanged);
    connect(m_settings, &SummarySettingsLine::multiplierChanged, this, &SummaryTable::multiplierChanged);
    connect(m_settings, &SummarySettingsLine::weeklyHoursChanged, this, &SummaryTable::weeklyHoursChanged);
    connect(m_settings, &SummarySettingsLine::allowanceChanged, this, &SummaryTable::allowanceChanged);
    connect(m_settings, &SummarySettingsLine::accuracyChanged, this, &SummaryTable::accuracyChanged);
    layout->addWidget(m_settings);

    m_guideToggle = new QToolButton(this);
    m_guideToggle->setObjectName(QStringLiteral("linkButton"));
    m_guideToggle->setCheckable(true);
    m_guideToggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_guide = new SummaryCalcGuide(trKey, this);
    m_guide->hide();
    // applyTheme picks the open or closed chevron from the toggle's state, so it runs on every
    // toggle.
    connect(m_guideToggle, &QToolButton::toggled, this, [this](bool open) {
        m_guide->setVisible(open);
        applyTheme();
    });
    layout->addWidget(m_guideToggle, 0, Qt::AlignLeft);
    layout->addWidget(m_guide);

    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, [this] { applyTheme(); });
    connect(&i18n::Catalog::instance(), &i18n::Catalog::languageChanged, this, [this] { retranslate(); });
    connect(&m_services.events(), &ShellEvents::domainChanged, this, [this] { retranslate(); });

    setTabOrder(m_prev, m_next);
    retranslate();
    // An empty recording puts the model, paging and boxes into their empty state before the host
    // sends any data.
    setData({}, {}, 0, {});
}

SummaryTable::~SummaryTable() = default;

void SummaryTable::setData(const std::vector<Step>& displayed, const std::vector<Step>& stored,
                           int cycleCount, const CostSettings& settings) {
    // A negative count counts as zero, so clamping and the model never see a negative N.
    cycleCount = std::max(0, cycleCount);
    m_figures = summaryFigures(displayed, stored, cycleCount, settings);
    // The page jumps only when the last timed cycle or the cycle count changed; otherwise the
    // user's page is kept and merely clamped. Example: a time for a new cycle changes
    // lastTimedCycle and moves the page, while a new cost setting changes neither and leaves it.
    const bool repage = m_figures.lastTimedCycle != m_lastTimed || cycleCount != m_cycleCount;
    m_cycleCount = cycleCount;
    m_lastTimed = m_figures.lastTimedCycle;
    m_settingsValues = settings;
    // The model is reset before setFirstVisible, so clamping uses the new cycle count and
    // fitColumns measures the new texts.
    m_model->setRecording(displayed, m_figures, cycleCount);
    setFirstVisible(repage ? taktora::firstVisibleCycle(m_lastTimed, m_cycleCount) : m_first);
    m_boxes->setFigures(m_figures);
    m_settings->setSettings(settings);
    // Only the work-measurement figures need the steps again later.
    if (m_workAvailable) {
        // refreshWorkStandard and showObservations index these steps by position, in step with the
        // standard's steps.
        m_displayed = displayed;
        refreshWorkStandard();
    }
}

void SummaryTable::setWorkMeasurementAvailable(bool available) {
    m_workAvailable = available;
    m_workSwitch->setVisible(available);
    // The allowance and accuracy row follows the switch; refreshWorkStandard then hides the block
    // and the line when unavailable.
    m_settings->setWorkSettingsVisible(available);
    refreshWorkStandard();
}

void SummaryTable::setWorkSettings(std::optional<double> allowancePct, std::optional<double> accuracyPct) {
    // Repeating the current settings returns here, so neither the settings line nor the standard
    // is touched.
    if (allowancePct == m_workSettings.allowancePct && accuracyPct == m_workSettings.accuracyPct)
        return;
    m_workSettings.allowancePct = allowancePct;
    m_workSettings.accuracyPct = accuracyPct;
    m_settings->setWorkSettings(allowancePct, accuracyPct);
    refreshWorkStandard();
}

void SummaryTable::refreshWorkStandard() {
    if (!m_workAvailable) {
        m_workBlock->hide();
        m_observations->hide();
        return;
    }
    // Recomputed even when the block is off, since the observation line and workStandard() read it
    // either way.
    m_standard = taktora::workStandard(m_workSettings, m_displayed);
    const bool shown = m_workSwitch->isChecked();
    // Only filled while the switch is on; when off the block is hidden and keeps its last content.
    if (shown)
        m_workBlock->setStandard(m_displayed, m_standard);
    m_workBlock->setVisible(shown);
    showObservations();
}

void SummaryTable::showObservations() {
    const Texts tr(m_services, kNs);
    const QString accuracy = settingText(accuracyOf(m_workSettings));
    const bool anyRequired =
        std::any_of(m_standard.steps.begin(), m_standard.steps.end(),
                    [](const StepStandard& s) { return s.requiredObservations.has_value(); });
    // stepNeedingMost is a step position, used to index both m_standard.steps and m_displayed.
    if (m_standard.stepNeedingMost) {
        const auto i = static_cast<std::size_t>(*m_standard.stepNeedingMost);
        const StepStandard& s = m_standard.steps[i];
        m_observations->setText(tr("workStandard.furtherCycles",
                                   {{QStringLiteral("count"), s.furtherCycles()},
                                    {QStringLiteral("accuracy"), accuracy},
                                    {QStringLiteral("step"), displayStepName(m_displayed[i].name)},
                                    {QStringLiteral("n"), s.count},
                                    {QStringLiteral("required"), s.requiredObservations.value_or(0)}}));
    } else if (anyRequired) {
        m_observations->setText(
            tr("workStandard.enoughObservations", {{QStringLiteral("accuracy"), accuracy}}));
    }
    const char* role = m_standard.stepNeedingMost ? "warning" : "done";
    // The role is reapplied only when it changes.
    if (m_observations->property("role").toString() != QLatin1String(role))
        setTextRole(m_observations, role);
    m_observations->setVisible(anyRequired);
}

void SummaryTable::setFirstVisible(int first) {
    // Clamps to 0..N−k with k = kSummaryVisibleCycles, or just 0 when there are at most k cycles.
    // Example: k = 3, N = 7 allows 0..4, so a request for 6 becomes 4.
    m_first = std::clamp(first, 0, std::max(0, m_cycleCount - kSummaryVisibleCycles));
    m_model->setFirstVisible(m_first);
    updatePaging();
    // Other cycles, other figures: the columns follow their widest text.
    fitColumns();
}

void SummaryTable::updatePaging() {
    // The paging line appears only when the cycles do not fit on one page.
    const bool paging = m_cycleCount > kSummaryVisibleCycles;
    m_paging->setVisible(paging);
    const int last = std::min(m_first + kSummaryVisibleCycles, m_cycleCount);
    // A 1-based range and the total: first = 2, k = 3, N = 7 gives last = 5, the label Z3–Z5 / 7,
    // and both buttons enabled.
    m_pageLabel->setText(QStringLiteral("Z%1–Z%2 / %3").arg(m_first + 1).arg(last).arg(m_cycleCount));
    m_prev->setEnabled(m_first > 0);
    m_next->setEnabled(last < m_cycleCount);
}

void SummaryTable::fitTableHeight() {
    QHeaderView* header = m_table->horizontalHeader();
    // Resets every section, the name column included, to Fixed; fitColumns then sets the name
    // column to Stretch or Fixed again. Runs after each model reset and on font or style changes.
    header->setSectionResizeMode(QHeaderView::Fixed);
    fitColumns();
}

void SummaryTable::fitColumns() {
    // Every figure whole: each time column as wide as its widest text in bold
    // plus the padding and the style's text margins. Where the columns do not
    // fit beside a readable name, the padding shrinks; where they still do not
    // fit, the table scrolls sideways rather than cut a figure.
    const int timeColumns = m_model->columnCount() - 1;
    if (timeColumns <= 0)
        return;
    QFont bold = m_table->font();
    bold.setBold(true);
    const QFontMetrics cells(bold);
    const QFontMetrics headers(m_table->horizontalHeader()->font());
    // Room for the style's focus frame on both sides plus a little: a focus margin of 2 gives
    // 2·(2+1)+2 = 8 pixels.
    const int margins =
        2 * (m_table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_table) + 1) + 2;
    std::vector<int> texts(static_cast<std::size_t>(timeColumns));
    int sum = 0;
    for (int c = 1; c <= timeColumns; ++c) {
        int widest =
            headers.horizontalAdvance(m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        for (const QString& text : m_model->widestTexts(c))
            widest = std::max(widest, cells.horizontalAdvance(text));
        texts[static_cast<std::size_t>(c - 1)] = widest + margins;
        sum += widest + margins;
    }
    const int room = m_table->viewport()->width();
    int padding = kCellPadding;
    // Example: viewport 500, six columns needing 58 each (sum 348): 90 + 348 + 6·20 = 558 > 500,
    // so padding drops to 3. Then 90 + 348 + 36 = 474 fits, the name column stretches, and each
    // other column is 58 + 6 = 64 wide.
    if (kMinNameWidth + sum + timeColumns * 2 * padding > room)
        padding = 3;
    const bool overflow = kMinNameWidth + sum + timeColumns * 2 * padding > room;
    static_cast<PaddedDelegate*>(m_table->itemDelegate())->setPadding(padding);
    QHeaderView* header = m_table->horizontalHeader();
    // On overflow the name column is pinned to its minimum and the columns scroll; otherwise it
    // stretches over the width left by the other columns.
    header->setSectionResizeMode(0, overflow ? QHeaderView::Fixed : QHeaderView::Stretch);
    if (overflow)
        header->resizeSection(0, kMinNameWidth);
    for (int c = 1; c <= timeColumns; ++c)
        header->resizeSection(c, texts[static_cast<std::size_t>(c - 1)] + 2 * padding);
    m_table->setHorizontalScrollBarPolicy(overflow ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const int bar = overflow ? m_table->horizontalScrollBar()->sizeHint().height() : 0;
    // Header, one fixed-height row per model row (steps and total row), the frame on both sides,
    // and the scroll bar when shown.
    const int height =
        header->sizeHint().height() + m_model->rowCount() * kRowHeight + 2 * m_table->frameWidth() + bar;
    if (m_table->height() != height)
        m_table->setFixedHeight(height);
}

bool SummaryTable::eventFilter(QObject* watched, QEvent* event) {
    // The room depends on the viewport width, so every table resize refits; the event still goes
    // on to the table.
    if (watched == m_table && event->type() == QEvent::Resize)
        fitColumns();
    return QWidget::eventFilter(watched, event);
}

void SummaryTable::retranslate() {
    const Texts tr(m_services, kNs);
    m_prev->setAccessibleName(tr("summaryTable.prevCycles"));
    m_prev->setToolTip(tr("summaryTable.prevCycles"));
    m_next->setAccessibleName(tr("summaryTable.nextCycles"));
    m_next->setToolTip(tr("summaryTable.nextCycles"));
    m_legend->setText(tr("summaryTable.legend"));
    m_guideToggle->setText(tr("summaryTable.calcHelp"));
    m_guideToggle->setAccessibleName(tr("summaryTable.calcHelp"));
    m_table->setAccessibleName(tr("view.table"));
    m_workSwitch->setText(tr("workStandard.switch"));
    m_workSwitch->setAccessibleName(tr("workStandard.switch"));
    m_workBlock->retranslate();
    m_boxes->retranslate();
    m_settings->retranslate();
    m_guide->retranslate();
    // Makes the views re-read the model's translated headers and cells.
    m_model->refreshLook();
    applyTheme();
    // Translated headers change widths, so the columns refit once the new texts are in place.
    fitColumns();
    // The observation line is only rebuilt while work measurement is available; otherwise it stays
    // hidden.
    if (m_workAvailable)
        showObservations();
}

void SummaryTable::applyTheme() {
    const ThemeColors& c = theme::colors();
    m_prev->setIcon(icons::icon(QStringLiteral("chevron-left"), c.text));
    m_next->setIcon(icons::icon(QStringLiteral("chevron-right"), c.text));
    // The down chevron shows while the guide is open and the right chevron while it is closed,
    // both in the accent color.
    m_guideToggle->setIcon(icons::icon(m_guideToggle->isChecked() ? QStringLiteral("chevron-down")
                                                                  : QStringLiteral("chevron-right"),
                                       c.accent));
    // The model takes its colors from theme::colors() when asked for data, so the views must
    // re-read it.
    m_model->refreshLook();
}

void SummaryTable::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Font and style changes alter text widths and the focus margin, so the sections are reset and
    // refitted.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitTableHeight();
}

} // namespace taktora

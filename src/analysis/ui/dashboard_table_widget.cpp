/*
 * Shows one dashboard table: the content is computed once in the constructor from the template and
 * the context data, and refresh turns it into the model, the optional hint and footer lines, or
 * the empty-state text. In edit mode a checkable configure button opens a row of chips, one per
 * template column; a chip click goes through toggle, which saves the new column list through the
 * layout store before adopting it and refreshing. A process-wide set keyed by widget id remembers
 * which chip rows are open, so a rebuilt widget reopens its row. fitHeight sizes the view to the
 * header plus at most twelve rows.
 */
#include "analysis/ui/dashboard_table_widget.h"

#include "analysis/ui/analysis_icons.h"
#include "analysis/ui/chip_button.h"
#include "analysis/ui/dashboard_table_model.h"
#include "app/flow_layout.h"
#include "app/services.h"
#include "app/theme.h"
#include "recording/ui/session_style.h"
#include "store/error.h"

#include <algorithm>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSet>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace taktora::analysis {
namespace {

constexpr int kRowHeight = 28;
// Longer tables (the coaching history) scroll inside the widget.
constexpr int kMaxVisibleRows = 12;

// Which widgets have their chip row open: the card may rebuild a widget after
// each stored change, and the row must not close under the user's pointer.
QSet<QString>& openChipRows() {
    // A function-local static: one set shared by every table widget for the life of the process,
    // created on first use.
    static QSet<QString> open;
    return open;
}

const char* toneName(Tone tone) {
    switch (tone) {
    case Tone::Good:
        return "good";
    case Tone::Warning:
        return "warning";
    case Tone::Bad:
        return "bad";
    case Tone::Muted:
        return "muted";
    case Tone::Neutral:
        break;
    }
    return "neutral";
}

void showNote(QLabel* label, const std::optional<TableCell>& cell) {
    label->setVisible(cell.has_value());
    if (!cell)
        return;
    label->setText(cell->text);
    label->setToolTip(cell->tooltip);
    const QString tone = QString::fromLatin1(toneName(cell->tone));
    // A style sheet only picks up a changed dynamic property after the widget is re-polished; that
    // step is skipped when the tone is unchanged.
    if (label->property("tone").toString() != tone) {
        label->setProperty("tone", tone);
        label->style()->unpolish(label);
        label->style()->polish(label);
    }
}

} // namespace

DashboardTableWidget::DashboardTableWidget(const UserWidget& config, const TableTemplate& table,
                                           const UserWidgetContext& context, QWidget* parent)
    : QWidget(parent), m_config(config), m_table(table), m_context(context) {
    setObjectName(QStringLiteral("dashboardTableWidget"));
    const Texts tr(m_context.services, QStringLiteral("session"));
    // The content is built only here; refresh later changes which columns are shown, never the
    // rows themselves.
    m_content = tableContent(table.key, context.data, [this](const QString& key) {
        return m_context.services.tr(key, {}, QStringLiteral("session"));
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* head = new QHBoxLayout;
    m_title = textLabel(this, "strong");
    m_title->setObjectName(QStringLiteral("dashboardWidgetTitle"));
    m_title->setText(tr(table.titleKey));
    head->addWidget(m_title, 1);
    // The configure button exists only in edit mode and only for templates that list columns;
    // otherwise m_configure and m_chips stay null and the code below checks for that.
    if (context.editing && !table.columns.empty()) {
        m_configure = new QToolButton(this);
        m_configure->setObjectName(QStringLiteral("configureColumns"));
        m_configure->setCheckable(true);
        m_configure->setIcon(glyphs::icon(glyphs::Glyph::List, theme::colors().textMuted));
        m_configure->setToolTip(tr("dashboard.configureColumns"));
        m_configure->setAccessibleName(tr("dashboard.configureColumns"));
        head->addWidget(m_configure, 0, Qt::AlignTop);
        connect(m_configure, &QToolButton::toggled, this, &DashboardTableWidget::setChipsOpen);
    }
    layout->addLayout(head);

    if (m_configure) {
        m_chips = new QWidget(this);
        m_chips->setObjectName(QStringLiteral("columnChips"));
        m_chips->setAccessibleName(tr("dashboard.configureColumns"));
        // The flow layout is parented to m_chips, which owns it; buildChips reaches it through
        // m_chips->layout().
        new FlowLayout(m_chips, 6, 6);
        buildChips();
        layout->addWidget(m_chips);
    }

    m_hint = textLabel(this, "muted");
    m_hint->setObjectName(QStringLiteral("dashboardTableHint"));
    layout->addWidget(m_hint);

    m_model = new DashboardTableModel(this);
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("dashboardTable"));
    m_view->setModel(m_model);
    m_view->setAccessibleName(tr(table.titleKey));
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setFocusPolicy(Qt::StrongFocus);
    m_view->setWordWrap(false);
    m_view->setTextElideMode(Qt::ElideRight);
    m_view->setShowGrid(false);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_view->horizontalHeader()->setHighlightSections(false);
    m_view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(m_view);

    m_footer = textLabel(this, "strong");
    m_footer->setObjectName(QStringLiteral("dashboardTableFooter"));
    layout->addWidget(m_footer);

    m_empty = textLabel(this, "muted");
    m_empty->setObjectName(QStringLiteral("dashboardEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setMinimumHeight(48);
    layout->addWidget(m_empty);

    if (m_configure) {
        if (!context.editing)
            openChipRows().remove(m_config.id);
        // setChecked emits toggled, and so calls setChipsOpen, only when the state changes; the
        // next line sets the visibility anyway for the unchanged case.
        m_configure->setChecked(openChipRows().contains(m_config.id));
        m_chips->setVisible(m_configure->isChecked());
    }
    refresh();
}

void DashboardTableWidget::buildChips() {
    const Texts tr(m_context.services, QStringLiteral("session"));
    for (const TableColumn& column : m_table.columns) {
        auto* chip = new ChipButton(theme::colors().accent, m_chips);
        chip->setObjectName(QStringLiteral("columnChip"));
        chip->setProperty("column", column.key);
        chip->setText(tr(column.headerKey));
        m_chips->layout()->addWidget(chip);
        m_chipButtons.push_back(chip);
        const QString key = column.key;
        // The key is copied into the lambda so it stays valid after the loop's column reference is
        // gone.
        connect(chip, &ChipButton::clicked, this, [this, key] { toggle(key); });
    }
}

void DashboardTableWidget::setChipsOpen(bool open) {
    if (open)
        openChipRows().insert(m_config.id);
    else
        openChipRows().remove(m_config.id);
    if (m_chips)
        m_chips->setVisible(open);
}

void DashboardTableWidget::toggle(const QString& column) {
    // toggleColumn works on the stored columns, and m_config is only updated once the store has
    // accepted the change.
    const QStringList next = toggleColumn(m_table, m_config.columns, column);
    WidgetChanges changes;
    changes.columns = next;
    try {
        m_context.layout.updateWidget(m_config.id, changes);
    } catch (const Error& e) {
        refresh(); // the chips show the kept columns again
        if (m_context.failed)
            m_context.failed(e.message());
        return;
    }
    m_config.columns = next;
    refresh();
    if (m_context.changed)
        m_context.changed();
}

void DashboardTableWidget::refresh() {
    // The chip states are always derived from the shown columns rather than from the click itself.
    const QStringList columns = shownColumns(m_table, m_config.columns);
    for (ChipButton* chip : m_chipButtons)
        chip->setChecked(columns.contains(chip->property("column").toString()));

    // A non-empty emptyKey means there is nothing to show: only the empty text stays visible, and
    // the hint, view and footer are hidden.
    const bool empty = !m_content.emptyKey.isEmpty();
    m_empty->setVisible(empty);
    if (empty) {
        m_empty->setText(m_context.services.tr(m_content.emptyKey, {}, QStringLiteral("session")));
        m_hint->hide();
        m_view->hide();
        m_footer->hide();
        return;
    }
    showNote(m_hint, m_content.hint);
    showNote(m_footer, m_content.footer);

    QStringList headers;
    // Templates without columns leave the headers empty, and the model then takes its column count
    // from the rows alone.
    if (!m_table.columns.empty())
        for (const TableColumn& c : m_table.columns)
            if (columns.contains(c.key))
                headers << m_context.services.tr(c.headerKey, {}, QStringLiteral("session"));
    std::vector<std::vector<TableCell>> rows;
    std::vector<Tone> tones;
    for (const TableRow& row : m_content.rows) {
        // Each row's cells are taken for the shown columns only, so the model's columns follow the
        // chips.
        rows.push_back(m_content.cells(m_table, row, columns));
        tones.push_back(row.tone);
    }
    m_model->setContent(headers, std::move(rows), std::move(tones));
    // The header is only shown for templates that list columns, matching the header-less two-cell
    // rows.
    m_view->horizontalHeader()->setVisible(!m_table.columns.empty());
    QHeaderView* header = m_view->horizontalHeader();
    // Names and long texts take the room that is left; figures keep their width.
    const bool textTable = m_table.key == QLatin1String("coaching");
    // In a table of three columns, column 0 stretches and columns 1 and 2 fit their contents; in
    // the coaching table all three stretch.
    for (int c = 0; c < m_model->columnCount(); ++c)
        header->setSectionResizeMode(c, c == 0 || textTable ? QHeaderView::Stretch
                                                            : QHeaderView::ResizeToContents);
    // The view hides when there is no row or no column, while the hint and footer may still show.
    m_view->setVisible(m_model->columnCount() > 0 && m_model->rowCount() > 0);
    fitHeight();
}

void DashboardTableWidget::fitHeight() {
    // At most kMaxVisibleRows rows set the height: 20 rows give 12 × 28 px plus header and frame,
    // and the rest scroll.
    const int rows = std::min(m_model->rowCount(), kMaxVisibleRows);
    // A hidden header adds no height.
    const int header =
        !m_view->horizontalHeader()->isHidden() ? m_view->horizontalHeader()->sizeHint().height() : 0;
    const int frame = 2 * m_view->frameWidth();
    m_view->setFixedHeight(header + rows * kRowHeight + frame);
}

void DashboardTableWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The header height and frame width depend on the font and style, so the fixed height is
    // worked out again when either changes.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        fitHeight();
}

} // namespace taktora::analysis

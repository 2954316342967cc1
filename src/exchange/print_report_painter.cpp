#include "exchange/print_report_painter.h"

#include "exchange/print_report_columns.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextOption>

// Sizes are given in CSS pixels (1/96 inch) and points, as a print style
// sheet would: the painter works in device units and converts.
//
// Wide tables: the whole report turns to landscape when the step table is
// wider than a portrait page. A table still too wide is shrunk to the page
// width, but never below three quarters of its size; what still does not fit
// is cut into bands of cycle columns, each band a table of its own that
// repeats Nr and Step, the last one closing with Avg, Min, Max and Category.
// So fifty cycles stay readable on paper instead of shrinking to specks.
//
// Pages: a table is moved whole to the next page when it does not fit below
// what came before; only a table taller than a page is split, between rows,
// and its header row is repeated at the top of the next page.
namespace taktora::exchange {
namespace {

using report::Fonts;
using report::kPadX;
using report::kPadY;

constexpr qreal kInset = 20;
constexpr qreal kTitleGap = 16;
constexpr qreal kTableGap = 16;
constexpr qreal kFooterGap = 24;
constexpr qreal kFooterLineGap = 8;
constexpr qreal kLabelColumn = 140;
constexpr qreal kMinScale = 0.75;
constexpr qreal kPageMarginMm = 10;

struct Cell {
    Cell(QString text, int span = 1, bool struck = false)
        : text(std::move(text)), span(span), struck(struck) {}
    QString text;
    int span;
    bool struck; // an excluded time
};

struct Row {
    std::vector<Cell> cells;
    bool bold = false;
    QColor fill; // invalid: none
    qreal height = 0;
};

struct Table {
    std::vector<qreal> widths;
    std::optional<Row> head; // repeated when the table continues on a new page
    std::vector<Row> rows;
    bool boldFirstColumn = false;
    qreal scale = 1;
    qreal width() const { return std::accumulate(widths.begin(), widths.end(), qreal(0)); }
};

qreal contentWidth(const QPaintDevice& device, qreal px) {
    return device.width() - 2 * kInset * px;
}

class ReportPainter {
public:
    ReportPainter(const ReportModel& report, QPagedPaintDevice& device)
        : m_report(report), m_device(device), m_px(device.logicalDpiX() / 96.0) {}

    bool paint() {
        if (!m_p.begin(&m_device))
            return false;
        m_left = kInset * m_px;
        m_top = kInset * m_px;
        m_bottom = m_device.height() - kInset * m_px;
        m_width = contentWidth(m_device, m_px);
        m_y = m_top;
        paintTitle();
        placeTable(headerTable());
        for (const Table& band : stepTables())
            placeTable(band);
        paintFooter();
        return m_p.end();
    }

private:
    qreal px(qreal v) const { return v * m_px; }

    void newPage() {
        m_device.newPage();
        m_y = m_top;
    }

    void paintTitle() {
        m_p.setFont(m_fonts.title);
        m_p.setPen(Qt::black);
        const QRectF box(m_left, m_y, m_width, m_bottom - m_y);
        QTextOption option(Qt::AlignLeft | Qt::AlignTop);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        const QRectF used = m_p.boundingRect(box, m_report.title, option);
        m_p.drawText(box, m_report.title, option);
        m_y += used.height() + px(kTitleGap);
    }

    Table headerTable() {
        Table t;
        // 140 px of text, as a style sheet's cell width means, plus the padding.
        const qreal label = px(kLabelColumn + 2 * kPadX);
        t.widths = {label, m_width - label};
        t.boldFirstColumn = true;
        for (const auto& [label, value] : m_report.header)
            t.rows.push_back(Row{{{label}, {value}}, false, QColor(), 0});
        measure(t);
        return t;
    }

    std::vector<Table> stepTables() {
        const std::vector<qreal> natural = report::naturalWidths(m_report, m_fonts, &m_device, m_px);
        const qreal total = std::accumulate(natural.begin(), natural.end(), qreal(0));
        const qreal scale = total <= m_width ? 1 : std::max(kMinScale, m_width / total);
        const qreal room = m_width / scale;

        const int cycles = m_report.cycleCount;
        std::vector<std::vector<int>> bands = report::packBands(natural, cycles, room);
        // Even bands: the narrowest room that still needs no more of them.
        qreal low = room / 2;
        qreal high = room;
        for (int i = 0; i < 16 && bands.size() > 1; ++i) {
            const qreal mid = (low + high) / 2;
            (report::packBands(natural, cycles, mid).size() == bands.size() ? high : low) = mid;
        }
        if (bands.size() > 1)
            bands = report::packBands(natural, cycles, high);

        std::vector<Table> tables;
        for (size_t b = 0; b < bands.size(); ++b)
            tables.push_back(stepTable(natural, bands[b], b + 1 == bands.size(), scale, room));
        return tables;
    }

    Table stepTable(const std::vector<qreal>& natural, const std::vector<int>& cycles, bool closing,
                    qreal scale, qreal room) {
        std::vector<int> columns{0, 1};
        for (int c : cycles)
            columns.push_back(kReportLeadColumns + c);
        if (closing)
            for (int c = 0; c < kReportTailColumns; ++c)
                columns.push_back(kReportLeadColumns + m_report.cycleCount + c);

        Table t;
        t.scale = scale;
        for (int c : columns)
            t.widths.push_back(natural[size_t(c)]);
        // Full width: every column grows by the same share, as a browser's table does.
        const qreal width = t.width();
        if (width < room)
            for (qreal& w : t.widths)
                w *= room / width;

        Row head{{}, true, QColor(0xe5, 0xe7, 0xeb), 0};
        for (int c : columns)
            head.cells.push_back({m_report.columns[c]});
        t.head = head;
        for (std::size_t r = 0; r < m_report.rows.size(); ++r) {
            const QStringList& values = m_report.rows[r];
            const std::vector<int> none;
            const std::vector<int>& excluded =
                r < m_report.excludedCycles.size() ? m_report.excludedCycles[r] : none;
            Row row;
            row.cells.reserve(columns.size());
            for (int c : columns) {
                const int cycle = c - kReportLeadColumns;
                const bool struck = cycle >= 0 && cycle < m_report.cycleCount &&
                                    std::find(excluded.begin(), excluded.end(), cycle) != excluded.end();
                row.cells.push_back({values.value(c), 1, struck});
            }
            t.rows.push_back(std::move(row));
        }
        Row totals{{{m_report.totalsLabel, kReportLeadColumns}}, true, QColor(0xf3, 0xf4, 0xf6), 0};
        for (int c : cycles)
            totals.cells.push_back({m_report.totals.value(c)});
        if (closing)
            totals.cells.push_back({QString(), kReportTailColumns});
        t.rows.push_back(std::move(totals));
        measure(t);
        return t;
    }

    QFont fontOf(const Table& t, const Row& row, size_t cell) const {
        return row.bold || (t.boldFirstColumn && cell == 0) ? m_fonts.cellBold : m_fonts.cell;
    }

    static QTextOption cellOption(bool wrap) {
        QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
        option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        return option;
    }

    // Whether `text` needs more than one line in `inner` width. A hair of
    // slack: the PDF engine's advances differ from the metrics in the last digits.
    bool wraps(const QFontMetricsF& fm, const QString& text, qreal inner) const {
        return fm.horizontalAdvance(text) > inner + px(0.5);
    }

    void measureRow(const Table& t, Row& row) {
        const QFontMetricsF plain(m_fonts.cell, &m_device);
        const QFontMetricsF bold(m_fonts.cellBold, &m_device);
        qreal height = plain.height();
        size_t column = 0;
        for (size_t i = 0; i < row.cells.size(); ++i) {
            const Cell& cell = row.cells[i];
            qreal w = 0;
            for (int s = 0; s < cell.span && column < t.widths.size(); ++s)
                w += t.widths[column++];
            const QFont font = fontOf(t, row, i);
            const QFontMetricsF& fm = font.bold() ? bold : plain;
            const qreal inner = w - 2 * px(kPadX);
            // Most cells hold one short line: only the others pay for a text layout.
            if (!wraps(fm, cell.text, inner))
                continue;
            m_p.setFont(font);
            height = std::max(
                height, m_p.boundingRect(QRectF(0, 0, inner, 1e9), cell.text, cellOption(true)).height());
        }
        row.height = height + 2 * px(kPadY);
    }

    void measure(Table& t) {
        if (t.head)
            measureRow(t, *t.head);
        for (Row& row : t.rows)
            measureRow(t, row);
    }

    // Draws `row` with its top at `top`, in the table's own (unscaled) units.
    void drawRow(const Table& t, const Row& row, qreal top) {
        const qreal width = t.width();
        if (row.fill.isValid())
            m_p.fillRect(QRectF(0, top, width, row.height), row.fill);
        m_p.setPen(Qt::black);
        const QFontMetricsF plain(m_fonts.cell, &m_device);
        const QFontMetricsF bold(m_fonts.cellBold, &m_device);
        qreal x = 0;
        size_t column = 0;
        std::vector<qreal> edges{0};
        for (size_t i = 0; i < row.cells.size(); ++i) {
            const Cell& cell = row.cells[i];
            qreal w = 0;
            for (int s = 0; s < cell.span && column < t.widths.size(); ++s)
                w += t.widths[column++];
            if (!cell.text.isEmpty()) {
                QFont font = fontOf(t, row, i);
                font.setStrikeOut(cell.struck);
                const QRectF inner(x + px(kPadX), top + px(kPadY), w - 2 * px(kPadX),
                                   row.height - 2 * px(kPadY));
                m_p.setFont(font);
                // Plain text always: drawText never reads markup.
                m_p.drawText(inner, cell.text,
                             cellOption(wraps(font.bold() ? bold : plain, cell.text, inner.width())));
            }
            x += w;
            edges.push_back(x);
        }
        m_p.setPen(m_border);
        m_p.drawLine(QPointF(0, top), QPointF(width, top));
        m_p.drawLine(QPointF(0, top + row.height), QPointF(width, top + row.height));
        for (qreal edge : edges)
            m_p.drawLine(QPointF(edge, top), QPointF(edge, top + row.height));
    }

    void placeTable(const Table& t) {
        const qreal s = t.scale;
        const qreal headHeight = t.head ? t.head->height : 0;
        qreal total = headHeight;
        for (const Row& row : t.rows)
            total += row.height;
        const qreal page = m_bottom - m_top;
        const qreal firstRow = t.rows.empty() ? 0 : t.rows.front().height;
        if (m_y > m_top && m_y + total * s > m_bottom &&
            (total * s <= page || m_y + (headHeight + firstRow) * s > m_bottom))
            newPage();

        m_border = QPen(QColor(0x33, 0x33, 0x33), px(1));
        auto drawAt = [&](const Row& row) {
            m_p.save();
            m_p.translate(m_left, m_y);
            m_p.scale(s, s);
            drawRow(t, row, 0);
            m_p.restore();
            m_y += row.height * s;
        };
        if (t.head)
            drawAt(*t.head);
        for (const Row& row : t.rows) {
            if (m_y + row.height * s > m_bottom && m_y > m_top + headHeight * s) {
                newPage();
                if (t.head)
                    drawAt(*t.head);
            }
            drawAt(row);
        }
        m_y += px(kTableGap);
    }

    void paintFooter() {
        const QFontMetricsF fm(m_fonts.footer, &m_device);
        // The footer's space above includes the table's space below.
        m_y += px(kFooterGap - kTableGap);
        const int lines = m_report.footnote.isEmpty() ? 1 : 2;
        const qreal need = px(1 + kFooterLineGap) + lines * fm.height();
        if (m_y + need > m_bottom && m_y > m_top)
            newPage();
        m_p.setPen(QPen(QColor(0xcc, 0xcc, 0xcc), px(1)));
        m_p.drawLine(QPointF(m_left, m_y), QPointF(m_left + m_width, m_y));
        m_y += px(1 + kFooterLineGap);
        m_p.setFont(m_fonts.footer);
        m_p.setPen(QColor(0x66, 0x66, 0x66));
        m_p.drawText(QRectF(m_left, m_y, m_width, fm.height()), Qt::AlignLeft | Qt::AlignTop,
                     m_report.footer);
        if (!m_report.footnote.isEmpty())
            m_p.drawText(QRectF(m_left, m_y + fm.height(), m_width, fm.height()),
                         Qt::AlignLeft | Qt::AlignTop, m_report.footnote);
    }

    const ReportModel& m_report;
    QPagedPaintDevice& m_device;
    const qreal m_px;
    const Fonts m_fonts;
    QPainter m_p;
    QPen m_border;
    qreal m_left = 0;
    qreal m_top = 0;
    qreal m_bottom = 0;
    qreal m_width = 0;
    qreal m_y = 0;
};

} // namespace

void fitPageToReport(const ReportModel& report, QPagedPaintDevice& device) {
    device.setPageMargins(QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm),
                          QPageLayout::Millimeter);
    device.setPageOrientation(QPageLayout::Portrait);
    const qreal px = device.logicalDpiX() / 96.0;
    const std::vector<qreal> widths = report::naturalWidths(report, Fonts(), &device, px);
    if (std::accumulate(widths.begin(), widths.end(), qreal(0)) > contentWidth(device, px))
        device.setPageOrientation(QPageLayout::Landscape);
}

bool paintReport(const ReportModel& report, QPagedPaintDevice& device) {
    return ReportPainter(report, device).paint();
}

} // namespace taktora::exchange

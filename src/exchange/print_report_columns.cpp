/*
 * Sizes the printed step table's columns on the target device and groups its cycle columns into
 * bands of a given width. naturalWidths gives every column the widest of its header, cells and
 * totals, plus padding. packBands then reads those widths in column order: Nr and Step, each
 * cycle, then the four closing columns.
 */
#include "exchange/print_report_columns.h"

#include <algorithm>
#include <QFontMetricsF>

namespace taktora::exchange::report {
namespace {

constexpr qreal kStepColumnCap = 220; // longer step names wrap

QFont reportFont(qreal points, bool bold = false) {
    QFont f;
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Helvetica"), QStringLiteral("Liberation Sans"),
                   QStringLiteral("Noto Sans")});
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

} // namespace

Fonts::Fonts()
    : title(reportFont(16, true)), cell(reportFont(10)), cellBold(reportFont(10, true)),
      footer(reportFont(9)) {}

// Headers and totals are measured bold and body cells plain; cells beyond the header count are
// ignored.
std::vector<qreal> naturalWidths(const ReportModel& r, const Fonts& fonts, QPaintDevice* device, qreal px) {
    const QFontMetricsF plain(fonts.cell, device);
    const QFontMetricsF bold(fonts.cellBold, device);
    std::vector<qreal> widths(size_t(r.columns.size()), 0);
    for (qsizetype c = 0; c < r.columns.size(); ++c)
        widths[size_t(c)] = bold.horizontalAdvance(r.columns[c]);
    for (const QStringList& row : r.rows)
        for (qsizetype c = 0; c < row.size() && size_t(c) < widths.size(); ++c)
            widths[size_t(c)] = std::max(widths[size_t(c)], plain.horizontalAdvance(row[c]));
    for (qsizetype c = 0; c < r.totals.size(); ++c) {
        qreal& w = widths[size_t(kReportLeadColumns + c)];
        w = std::max(w, bold.horizontalAdvance(r.totals[c]));
    }
    // The cap applies before padding, so Step holds at most 220 px of text.
    widths[1] = std::min(widths[1], kStepColumnCap * px);
    for (qreal& w : widths)
        w += 2 * kPadX * px;
    // The totals label spans Nr and Step.
    const qreal label = bold.horizontalAdvance(r.totalsLabel) + 2 * kPadX * px;
    // Nr and Step together must fit the totals label, but Step never passes its padded cap: at px
    // 1, an Nr of 30 and a padded label of 150 leave Step at least 120.
    widths[1] = std::max(widths[1], std::min(label, (kStepColumnCap + 2 * kPadX) * px) - widths[0]);
    return widths;
}

std::vector<std::vector<int>> packBands(const std::vector<qreal>& natural, int cycles, qreal room) {
    const qreal lead = natural[0] + natural[1];
    qreal tail = 0;
    for (int c = 0; c < kReportTailColumns; ++c)
        tail += natural[size_t(kReportLeadColumns + cycles + c)];
    std::vector<std::vector<int>> bands(1);
    qreal used = lead;
    for (int c = 0; c < cycles; ++c) {
        const qreal w = natural[size_t(kReportLeadColumns + c)];
        // A cycle that would overflow opens a new band unless the current band is empty, so a
        // cycle wider than room still gets a band. With lead 100, room 300 and cycles of 80 the
        // sums run 180, 260, then 340 overflows: two cycles per band.
        if (used + w > room && !bands.back().empty()) {
            bands.emplace_back();
            used = lead;
        }
        bands.back().push_back(c);
        used += w;
    }
    // When the closing columns do not fit beside the last cycles, an empty band is added to hold
    // them alone.
    if (used + tail > room && !bands.back().empty())
        bands.emplace_back();
    return bands;
}

} // namespace taktora::exchange::report

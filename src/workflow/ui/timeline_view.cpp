/*
 * Shows a workflow's timeline: one bar per row, followed by four summary figures in a grid of 2 or
 * 4 columns. setBlocks recomputes the timeline and then rebuilds the accessible description and
 * the geometry. figures is built again on each call, so theme and language changes reach the next
 * paint. heightForWidth and paintEvent share the row and figure constants.
 */
#include "workflow/ui/timeline_view.h"

#include "app/breakpoints.h"
#include "app/services.h"
#include "app/theme.h"
#include "workflow/block_types.h"
#include "workflow/flow_time_format.h"

#include <QPainter>
#include <QPainterPath>

namespace taktora::workflow {
namespace {

// Height of one bar row, in pixels.
constexpr int kRow = 24;
constexpr int kRowGap = 6;
// Height of one figure box.
constexpr int kFigureHeight = 58;
constexpr int kFigureGap = 10;
// Space between the last bar row and the figures.
constexpr int kFiguresTop = 14;

} // namespace

TimelineView::TimelineView(const ShellServices& services, QWidget* parent)
    : QWidget(parent), m_services(services) {
    setObjectName(QStringLiteral("timelineView"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, [this] { update(); });
    retranslate();
}

void TimelineView::setBlocks(const std::vector<FlowBlock>& blocks) {
    // The row count sets the height, so the geometry is refreshed as well as the painting.
    m_timeline = computeTimeline(blocks);
    retranslate();
    updateGeometry();
    update();
}

std::vector<TimelineView::Figure> TimelineView::figures() const {
    const Texts tr(m_services, QStringLiteral("workflow"));
    const ThemeColors& c = theme::colors();
    // On dark backgrounds a lighter cyan is used.
    const QColor cyan = theme::isDark() ? QColor(0x06, 0xb6, 0xd4) : QColor(0x0e, 0x74, 0x90);
    return {
        {tr("timeline.processingTime"), formatTimelineTime(m_timeline.processingSec), c.success},
        {tr("timeline.waitTime"), formatTimelineTime(m_timeline.waitSec), c.error},
        {tr("timeline.leadTime"), formatTimelineTime(m_timeline.leadSec), c.text},
        {tr("timeline.valueRatio"), formatRatio(m_timeline.valueRatioPct), cyan},
    };
}

void TimelineView::retranslate() {
    const Texts tr(m_services, QStringLiteral("workflow"));
    setAccessibleName(tr("timeline.title"));
    QStringList parts;
    for (const Figure& f : figures())
        parts << f.label + QStringLiteral(": ") + f.value;
    QStringList rows;
    for (const TimelineRow& row : m_timeline.rows)
        rows << row.name + QStringLiteral(" ") + formatTimelineTime(row.seconds);
    // The description lists the figures, then every row with its time.
    setAccessibleDescription(parts.join(QStringLiteral("; ")) + QStringLiteral(". ") + tr("timeline.rows") +
                             QStringLiteral(": ") + rows.join(QStringLiteral("; ")));
    update();
}

int TimelineView::figureColumns(int width) const {
    // Narrow widths put the four figures in two columns.
    return width < kNarrowWidth ? 2 : 4;
}

int TimelineView::heightForWidth(int width) const {
    const int rows = int(m_timeline.rows.size());
    // Four figures give 1 row in 4 columns or 2 rows in 2 columns.
    const int figureRows = 4 / figureColumns(width);
    // For example, 3 rows at full width give 3·30 + 14 + 58 = 162; in the narrow layout, 90 + 14 +
    // 116 + 10 = 230.
    return rows * (kRow + kRowGap) + kFiguresTop + figureRows * kFigureHeight + (figureRows - 1) * kFigureGap;
}

QSize TimelineView::sizeHint() const {
    return QSize(600, heightForWidth(600));
}

void TimelineView::paintEvent(QPaintEvent*) {
    const ThemeColors& c = theme::colors();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = width();
    // The name column is 28% of the width, clamped; 500 gives 140, and 1000 gives 280, clamped to
    // 220.
    const int nameWidth = std::clamp(w * 28 / 100, 90, 220);
    const int trackX = nameWidth + 10;
    // The track is at least 10 wide, even when the names take the whole width.
    const int trackW = std::max(10, w - trackX);
    QFont small = font();
    small.setPointSizeF(font().pointSizeF() * 0.85);
    const QFontMetrics fm(font());
    const QFontMetrics sm(small);

    int y = 0;
    for (const TimelineRow& row : m_timeline.rows) {
        p.setFont(font());
        p.setPen(c.text);
        p.drawText(QRect(0, y, nameWidth, kRow), Qt::AlignLeft | Qt::AlignVCenter,
                   fm.elidedText(row.name, Qt::ElideRight, nameWidth));
        p.setPen(Qt::NoPen);
        p.setBrush(c.surfaceAlt);
        p.drawRoundedRect(QRectF(trackX, y, trackW, kRow), 4, 4);
        const QColor color = blockType(row.type).color;
        // A bar is at least 3 wide, so a row at 0% still shows its stripe; a 300 track at 40%
        // gives 120.
        const double barW = std::max(3.0, trackW * row.barPercent / 100);
        const QRectF bar(trackX, y, barW, kRow);
        QColor fill = color;
        // A half-transparent fill with a solid 3-pixel stripe at its start.
        fill.setAlpha(0x80);
        p.setBrush(fill);
        p.drawRect(bar);
        p.setBrush(color);
        p.drawRect(QRectF(trackX, y, 3, kRow));
        if (row.seconds > 0) {
            const QString text = formatTimelineTime(row.seconds);
            p.setFont(small);
            const int tw = sm.horizontalAdvance(text);
            // The time goes inside the bar when it fits with 14 pixels of room; otherwise it goes
            // just to the right of the bar.
            const bool inside = tw + 14 <= barW;
            p.setPen(c.text);
            p.drawText(QRectF(inside ? trackX + 8 : trackX + barW + 6, y, tw + 2, kRow), Qt::AlignVCenter,
                       text);
        }
        y += kRow + kRowGap;
    }

    // Replaces the gap after the last row with the space above the figures.
    y += kFiguresTop - kRowGap;
    const int columns = figureColumns(w);
    // For example, 600 wide in 4 columns gives (600 − 30) / 4 = 142.5 per box.
    const double boxW = (w - (columns - 1) * kFigureGap) / double(columns);
    const auto list = figures();
    QFont valueFont = font();
    valueFont.setBold(true);
    valueFont.setPointSizeF(font().pointSizeF() * 1.25);
    for (int i = 0; i < int(list.size()); ++i) {
        // i % columns picks the column and i / columns picks the row.
        const QRectF box((i % columns) * (boxW + kFigureGap),
                         y + (i / columns) * (kFigureHeight + kFigureGap), boxW, kFigureHeight);
        p.setPen(QPen(c.border, 1));
        p.setBrush(c.surfaceAlt);
        p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        p.setFont(small);
        p.setPen(c.textMuted);
        p.drawText(box.adjusted(10, 7, -8, 0), Qt::AlignLeft | Qt::AlignTop,
                   sm.elidedText(list[size_t(i)].label, Qt::ElideRight, int(box.width()) - 18));
        p.setFont(valueFont);
        p.setPen(list[size_t(i)].color);
        p.drawText(box.adjusted(10, 0, -8, -7), Qt::AlignLeft | Qt::AlignBottom, list[size_t(i)].value);
    }
}

} // namespace taktora::workflow

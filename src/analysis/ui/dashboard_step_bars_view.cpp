/*
 * Paints one row per step bar: the short name right-aligned in a 90 px column, a rounded gradient
 * bar whose length comes ready-made in each StepBar, and the label just past the bar's end.
 * setBars rebuilds the accessible description and calls updateGeometry, because the height depends
 * on the row count and the width on the widest label. Tooltips go through rowAt, which maps a y
 * position to a row and treats the gaps between rows as no row.
 */
#include "analysis/ui/dashboard_step_bars_view.h"

#include "app/theme.h"

#include <algorithm>
#include <cmath>
#include <QHelpEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace taktora::analysis {
namespace {

constexpr double kNameColumn = 90;
constexpr double kBarStart = kNameColumn + 6;
constexpr double kLabelGap = 6;
constexpr double kRadius = 7;
const QColor kFrom{0x25, 0x63, 0xeb};
const QColor kTo{0x06, 0xb6, 0xd4};

QFont smallFont(const QFont& base) {
    QFont f = base;
    f.setPixelSize(11);
    return f;
}

} // namespace

DashboardStepBarsView::DashboardStepBarsView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dashboardStepBars"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void DashboardStepBarsView::setBars(std::vector<StepBar> bars) {
    m_bars = std::move(bars);
    QStringList rows;
    for (const StepBar& bar : m_bars)
        rows << bar.fullName + QStringLiteral(": ") + bar.label;
    setAccessibleDescription(rows.join(QStringLiteral("; ")));
    updateGeometry();
    update();
}

QSize DashboardStepBarsView::sizeHint() const {
    const int n = int(m_bars.size());
    // n rows with n - 1 gaps between them; with no bars the height is 0.
    const int height = n == 0 ? 0 : int(n * kBarRowHeight + (n - 1) * kBarRowGap);
    // A wide label ("100.0s") may reach past the drawing's 390 units.
    const QFontMetrics fm(smallFont(font()));
    int labels = 0;
    for (const StepBar& bar : m_bars)
        labels = std::max(labels, fm.horizontalAdvance(bar.label));
    // The width is the drawing width or, when larger, the room up to the end of the longest
    // possible bar plus the widest label, rounded up.
    const int width =
        int(std::ceil(std::max(kBarDrawingWidth, kBarStart + kBarMaxLength + kLabelGap + labels)));
    return {width, height};
}

int DashboardStepBarsView::rowAt(const QPoint& pos) const {
    // The row pitch is row height plus gap; a y past a row's height but before the next row falls
    // in the gap and gives -1.
    const int row = int(pos.y() / (kBarRowHeight + kBarRowGap));
    if (row < 0 || row >= int(m_bars.size()) || pos.y() - row * (kBarRowHeight + kBarRowGap) > kBarRowHeight)
        return -1;
    return row;
}

bool DashboardStepBarsView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int row = rowAt(help->pos());
        if (row < 0) {
            QToolTip::hideText();
            // ignore() leaves the event unaccepted so Qt may offer it to the parent, while
            // returning true keeps QWidget's own tooltip handling out.
            event->ignore();
        } else {
            const StepBar& bar = m_bars[size_t(row)];
            QToolTip::showText(help->globalPos(), bar.fullName + QStringLiteral(": ") + bar.label, this);
        }
        return true;
    }
    return QWidget::event(event);
}

void DashboardStepBarsView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeColors& c = theme::colors();
    const QFont font = smallFont(this->font());
    p.setFont(font);
    for (size_t i = 0; i < m_bars.size(); ++i) {
        const StepBar& bar = m_bars[i];
        const double top = double(i) * (kBarRowHeight + kBarRowGap);
        p.setPen(c.textMuted);
        p.drawText(QRectF(0, top, kNameColumn, kBarRowHeight), Qt::AlignRight | Qt::AlignVCenter, bar.name);
        // A bar of length 0 draws no shape, but its label is still drawn, starting right after
        // kBarStart.
        if (bar.length > 0) {
            const QRectF box(kBarStart, top, bar.length, kBarRowHeight);
            QLinearGradient fill(box.topLeft(), box.topRight());
            fill.setColorAt(0, kFrom);
            fill.setColorAt(1, kTo);
            QPainterPath path;
            // The corner radius is capped at half the length so the corners never overlap: a 10 px
            // bar gets radius 5, a 40 px bar the full 7.
            const double radius = std::min(kRadius, bar.length / 2);
            path.addRoundedRect(box, radius, radius);
            p.fillPath(path, fill);
        }
        p.setPen(c.text);
        // The label's rect reaches past the widget's right edge, and any text beyond that edge is
        // clipped, which is why sizeHint widens for long labels.
        p.drawText(QRectF(kBarStart + bar.length + kLabelGap, top, width(), kBarRowHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, bar.label);
    }
}

} // namespace taktora::analysis

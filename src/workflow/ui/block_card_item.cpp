/*
 * A graphics item that draws one block card centred on its position. The card shows a top border
 * in the type colour, the icon and name, the type line, figures wrapped into lines, and a row of
 * waste dots and a link marker. setContent and setFont both rerun layout, which works out the
 * height, the figure lines and the marker children; paint only reads what layout stored. The edit
 * and remove buttons are children shown on hover or while the card is current, and hidden during
 * export.
 */
#include "workflow/ui/block_card_item.h"

#include "app/theme.h"
#include "workflow/block_types.h"
#include "workflow/canvas_geometry.h"
#include "workflow/ui/block_icons.h"
#include "workflow/ui/canvas_button_item.h"

#include <QCursor>
#include <QFontMetricsF>
#include <QGraphicsEllipseItem>
#include <QPainter>

namespace taktora::workflow {
namespace {

constexpr double kPad = 10;
constexpr double kTopBorder = 3;
constexpr double kIcon = 16;
constexpr double kDot = 8;
constexpr double kButton = 22;
constexpr double kInner = kCardWidth - 2 * kPad;
// Text colour of the measured figure.
const QColor kMeasured(0x22, 0xc5, 0x5e);

// The link symbol as an item of its own, so that it carries its tooltip.
class LinkMarker : public QGraphicsItem {
public:
    explicit LinkMarker(QGraphicsItem* parent) : QGraphicsItem(parent) {}
    QRectF boundingRect() const override { return QRectF(0, 0, 12, 12); }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
        // The 12 × 12 box matches the marker row height that layout reserves.
        paintLinkIcon(*p, boundingRect(), theme::colors().accent);
    }
};

double left() {
    // Item coordinates are centred on the card, so the left edge is at -85.
    return -kCardWidth / 2;
}

} // namespace

BlockCardItem::BlockCardItem(Id id, const QFont& font) : m_id(id) {
    setAcceptHoverEvents(true);
    // Caching is turned off again while exporting; see setExporting.
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    setCursor(Qt::OpenHandCursor);
    setZValue(1);
    m_edit = new CanvasButtonItem(kButton, &CanvasButtonItem::pencilGlyph, this);
    m_remove = new CanvasButtonItem(kButton, &CanvasButtonItem::trashGlyph, this);
    // The buttons stay hidden until hover or until the card becomes current.
    m_edit->setVisible(false);
    m_remove->setVisible(false);
    // setFont runs layout, so the height is set before the first paint.
    setFont(font);
}

void BlockCardItem::setFont(const QFont& font) {
    m_nameFont = font;
    m_nameFont.setBold(true);
    m_smallFont = font;
    // The type line uses 78% of the base size in capitals, with slightly wider letter spacing.
    m_smallFont.setPointSizeF(font.pointSizeF() * 0.78);
    m_smallFont.setCapitalization(QFont::AllUppercase);
    m_smallFont.setLetterSpacing(QFont::PercentageSpacing, 104);
    m_figureFont = font;
    m_figureFont.setPointSizeF(font.pointSizeF() * 0.85);
    layout();
}

void BlockCardItem::setContent(const CardContent& content, const Labels& labels) {
    // The tooltips are updated even when the content is unchanged, so new labels still reach the
    // buttons.
    m_edit->setToolTip(labels.edit);
    m_remove->setToolTip(labels.remove);
    // m_hasContent makes the first call lay out even when the content equals the default one.
    if (m_hasContent && content == m_content)
        return;
    m_hasContent = true;
    m_content = content;
    setToolTip(content.spoken());
    layout();
}

void BlockCardItem::layout() {
    // Announcing the change before the height changes lets the scene repaint the old bounding
    // area.
    prepareGeometryChange();
    // The markers are rebuilt on every layout; deleting a child removes it from the card.
    for (QGraphicsItem* m : m_markers)
        delete m;
    m_markers.clear();
    // Figures flow into lines of the card's inner width.
    m_figureLines.clear();
    const QFontMetricsF fm(m_figureFont);
    const double gap = fm.horizontalAdvance(QStringLiteral("  "));
    double used = 0;
    for (int i = 0; i < int(m_content.figures.size()); ++i) {
        const double w = fm.horizontalAdvance(m_content.figures[size_t(i)].text);
        // Greedy filling: a figure starts a new line when it would pass the inner width. Example:
        // with an inner width of 150 and a gap of 6, widths 60 and 60 fit (126), and a third of 30
        // would make 162, so it moves down. A figure wider than the card gets a line of its own
        // and is elided in paint.
        if (m_figureLines.empty() || used + gap + w > kInner) {
            m_figureLines.push_back({i});
            used = w;
        } else {
            m_figureLines.back().push_back(i);
            used += gap + w;
        }
    }
    const double nameH = QFontMetricsF(m_nameFont).height();
    const double smallH = QFontMetricsF(m_smallFont).height();
    // Height = top border + padding + name row (at least the icon) + 2 + type line. Figures add 6
    // plus one line height each, markers add 6 + 12, and bottom padding follows.
    double h = kTopBorder + kPad + std::max(kIcon, nameH) + 2 + smallH;
    if (!m_figureLines.empty())
        h += 6 + m_figureLines.size() * fm.height();
    const bool markers = !m_content.waste.isEmpty() || m_content.linkedName;
    if (markers)
        h += 6 + 12;
    h += kPad;
    m_height = h;

    if (markers) {
        // Since the origin is the centre, this is h / 2 - kPad - 12: the marker row sits just
        // above the bottom padding.
        const double y = -h / 2 + h - kPad - 12;
        double x = left() + kPad;
        for (const QString& key : m_content.waste) {
            auto* dot = new QGraphicsEllipseItem(x, y + 2, kDot, kDot, this);
            dot->setBrush(wasteColor(key));
            dot->setPen(Qt::NoPen);
            // The tooltip shows the waste key itself.
            dot->setToolTip(key);
            m_markers.push_back(dot);
            x += kDot + 4;
        }
        if (m_content.linkedName) {
            auto* link = new LinkMarker(this);
            // The link marker follows the dots with 2 px of extra space, or starts at the padding
            // when there are no dots.
            link->setPos(x + (m_content.waste.isEmpty() ? 0 : 2), y);
            link->setToolTip(*m_content.linkedName);
            m_markers.push_back(link);
        }
    }
    // Both buttons sit on the card's top edge. Remove is nearer the right, and edit is placed
    // kButton + 4 px further left.
    m_remove->setPos(kCardWidth / 2 - kButton / 2 - 4, -h / 2);
    m_edit->setPos(kCardWidth / 2 - kButton * 1.5 - 8, -h / 2);
    update();
}

// The box is 2 px wider than the card on each side and reaches half a button above it.
QRectF BlockCardItem::boundingRect() const {
    // Room for the buttons that straddle the top border.
    return QRectF(left() - 2, -m_height / 2 - kButton / 2 - 1, kCardWidth + 4, m_height + kButton / 2 + 3);
}

void BlockCardItem::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
    const ThemeColors& c = theme::colors();
    const QRectF card = cardRect();
    p->setRenderHint(QPainter::Antialiasing);
    p->setRenderHint(QPainter::TextAntialiasing);
    // The border is accent and 2 px wide for the current card, muted on hover, otherwise the plain
    // border colour.
    p->setPen(QPen(m_current ? c.accent : (m_hover ? c.textMuted : c.border), m_current ? 2 : 1));
    p->setBrush(c.surface);
    // Insetting by half a pixel keeps the 1 px outline on whole pixels.
    p->drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    // The top border in the type colour, following the rounded corners.
    p->save();
    // Clipping to the top 3 px and filling the whole rounded card makes the coloured band follow
    // the corners.
    p->setClipRect(QRectF(card.left(), card.top(), card.width(), kTopBorder));
    p->setPen(Qt::NoPen);
    p->setBrush(m_content.color);
    p->drawRoundedRect(card, 8, 8);
    p->restore();

    double y = card.top() + kTopBorder + kPad;
    const double x = card.left() + kPad;
    // The name row is at least as tall as the icon, and the icon is centred in it vertically.
    const double nameH = std::max(kIcon, QFontMetricsF(m_nameFont).height());
    paintBlockIcon(*p, m_content.type, QRectF(x, y + (nameH - kIcon) / 2, kIcon, kIcon), m_content.color);
    p->setPen(c.text);
    p->setFont(m_nameFont);
    // The name starts 6 px after the icon and is elided to the width that remains.
    const QRectF nameRect(x + kIcon + 6, y, kInner - kIcon - 6, nameH);
    p->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetricsF(m_nameFont).elidedText(m_content.name, Qt::ElideRight, nameRect.width()));
    y += nameH + 2;
    p->setFont(m_smallFont);
    p->setPen(c.textMuted);
    const QFontMetricsF small(m_smallFont);
    p->drawText(QRectF(x, y, kInner, small.height()), Qt::AlignLeft | Qt::AlignVCenter,
                small.elidedText(m_content.typeLine.toUpper(), Qt::ElideRight, kInner));
    y += small.height();

    if (!m_figureLines.empty()) {
        y += 6;
        p->setFont(m_figureFont);
        const QFontMetricsF fm(m_figureFont);
        const double gap = fm.horizontalAdvance(QStringLiteral("  "));
        for (const auto& line : m_figureLines) {
            double fx = x;
            for (int i : line) {
                const CardFigure& f = m_content.figures[size_t(i)];
                p->setPen(f.measured ? kMeasured : c.textMuted);
                // Eliding to the inner width matches layout, which puts an over-wide figure on a
                // line of its own.
                const QString text = fm.elidedText(f.text, Qt::ElideRight, kInner);
                // drawText at a point takes the baseline, so the ascent is added to the line's
                // top.
                p->drawText(QPointF(fx, y + fm.ascent()), text);
                fx += fm.horizontalAdvance(text) + gap;
            }
            y += fm.height();
        }
    }
}

void BlockCardItem::setCurrent(bool current) {
    if (m_current == current)
        return;
    m_current = current;
    showButtons();
    update();
}

void BlockCardItem::setExporting(bool exporting) {
    m_exporting = exporting;
    // Without the cache, an export paints the card afresh rather than reusing cached device
    // pixels.
    setCacheMode(exporting ? QGraphicsItem::NoCache : QGraphicsItem::DeviceCoordinateCache);
    showButtons();
}

QRectF BlockCardItem::cardRect() const {
    return QRectF(left(), -m_height / 2, kCardWidth, m_height);
}

void BlockCardItem::showButtons() {
    // The buttons never show during an export, whatever the hover or current state.
    const bool show = !m_exporting && (m_hover || m_current);
    m_edit->setVisible(show);
    m_remove->setVisible(show);
}

void BlockCardItem::hoverEnterEvent(QGraphicsSceneHoverEvent*) {
    m_hover = true;
    showButtons();
    update();
}

void BlockCardItem::hoverLeaveEvent(QGraphicsSceneHoverEvent*) {
    m_hover = false;
    showButtons();
    update();
}

} // namespace taktora::workflow

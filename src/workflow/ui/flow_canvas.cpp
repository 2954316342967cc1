/*
 * Mirrors a WorkflowDocument as graphics items. refresh fixes the widget height, reconciles one
 * card per block by id, rebuilds arrows only when the link list changed, and then places
 * everything. Block positions are stored as fractions of canvasSize, and placeCard turns them into
 * scene points; arrows then follow from the card rectangles, so cards must always be placed first.
 * Export renders the whole scene rectangle after setExporting has hidden every button.
 */
#include "workflow/ui/flow_canvas.h"

#include "app/theme.h"
#include "workflow/canvas_geometry.h"
#include "workflow/ui/block_card_item.h"
#include "workflow/ui/canvas_button_item.h"
#include "workflow/ui/flow_arrow_item.h"
#include "workflow/workflow_document.h"

#include <QBuffer>
#include <QEvent>
#include <QGraphicsScene>
#include <QPainter>
#include <QScrollBar>
#include <QSvgGenerator>

namespace taktora::workflow {

FlowCanvas::FlowCanvas(WorkflowDocument& document, Texts texts, QWidget* parent)
    : QGraphicsView(parent), m_doc(document), m_texts(std::move(texts)) {
    setObjectName(QStringLiteral("flowCanvas"));
    // The view is the scene's parent, so it owns the scene.
    m_scene = new QGraphicsScene(this);
    setScene(m_scene);
    // A window narrower than the map scrolls it sideways; the height is the map's own.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The vertical bar stays off because fitHeight fixes the widget to the map's full height.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // A fixed vertical policy goes with the setFixedHeight in fitHeight.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, [this] { applyTheme(); });
    applyTheme();
    // Builds the first cards and arrows as soon as the view exists.
    refresh();
}

FlowCanvas::~FlowCanvas() = default;

QSizeF FlowCanvas::canvasSize() const {
    const int count = int(m_doc.blocks().size());
    // The width stretches to the viewport but never below the minimum for the block count; the
    // height depends only on the count.
    return QSizeF(std::max(viewport()->width(), minimumCanvasWidth(count)), canvasHeight(count));
}

void FlowCanvas::fitHeight() {
    const bool scrolls = viewport()->width() < minimumCanvasWidth(int(m_doc.blocks().size()));
    // When the map is wider than the viewport, the horizontal bar takes height too. For example, a
    // canvas height of 400, a frame width of 1 and a bar of 12 give a fixed height of 414.
    const int bar = scrolls ? horizontalScrollBar()->sizeHint().height() : 0;
    setFixedHeight(canvasHeight(int(m_doc.blocks().size())) + 2 * frameWidth() + bar);
}

BlockCardItem* FlowCanvas::card(Id block) const {
    const auto it = m_cards.find(block);
    // Returns nullptr for a block that has no card.
    return it == m_cards.end() ? nullptr : it->second;
}

void FlowCanvas::applyTheme() {
    m_scene->setBackgroundBrush(theme::colors().surfaceAlt);
    for (auto& [id, c] : m_cards)
        c->update();
    for (FlowArrowItem* a : m_arrows)
        a->update();
}

void FlowCanvas::changeEvent(QEvent* event) {
    QGraphicsView::changeEvent(event);
    // A new widget font changes the text sizes, so cards and arrows get the font first and are
    // then re-placed.
    if (event->type() == QEvent::FontChange) {
        for (auto& [id, c] : m_cards)
            c->setFont(font());
        for (FlowArrowItem* a : m_arrows)
            a->setFont(font());
        placeAll();
    }
}

void FlowCanvas::refresh() {
    // syncArrows must come after syncCards, because it skips links whose cards do not exist yet.
    fitHeight();
    syncCards();
    syncArrows();
    placeAll();
    // A selection whose block was removed is cleared.
    if (m_current && !m_cards.count(*m_current))
        setCurrentBlock(std::nullopt);
    describe();
}

void FlowCanvas::syncCards() {
    // The labels are translated on every refresh, so a language switch also reaches existing
    // cards.
    const BlockCardItem::Labels labels{m_texts.translate(QStringLiteral("block.editBlock")),
                                       m_texts.translate(QStringLiteral("block.removeBlock"))};
    std::map<Id, BlockCardItem*> next;
    for (const FlowBlock& b : m_doc.blocks()) {
        BlockCardItem* item = nullptr;
        // Reused cards are taken out of m_cards, so after the loop it holds only cards of removed
        // blocks.
        if (const auto it = m_cards.find(b.id); it != m_cards.end()) {
            item = it->second;
            m_cards.erase(it);
        } else {
            item = new BlockCardItem(b.id, font());
            m_scene->addItem(item);
            const Id id = b.id;
            connect(item->editButton(), &CanvasButtonItem::clicked, this,
                    [this, id] { Q_EMIT editRequested(id); });
            connect(item->removeButton(), &CanvasButtonItem::clicked, this,
                    [this, id] { Q_EMIT removeRequested(id); });
        }
        const std::optional<LinkedSession> linked =
            b.linkedSessionId ? m_doc.linkedSession(*b.linkedSessionId) : std::nullopt;
        item->setContent(cardContent(b, linked, m_texts.translate), labels);
        next[b.id] = item;
    }
    // Whatever is left belongs to blocks that are gone.
    for (auto& [id, gone] : m_cards)
        delete gone;
    m_cards.swap(next);
}

void FlowCanvas::syncArrows() {
    std::vector<FlowLink> links = m_doc.links();
    const QString insertTip = m_texts.translate(QStringLiteral("canvas.insertBlock"));
    // Links are compared by value; when they are unchanged the existing arrows stay, and only the
    // tooltips are set again below.
    if (links != m_links) {
        for (FlowArrowItem* a : m_arrows)
            delete a;
        m_arrows.clear();
        m_arrowsByBlock.clear();
        for (const FlowLink& link : links) {
            // A link to a block without a card gets no arrow.
            if (!m_cards.count(link.source) || !m_cards.count(link.target))
                continue;
            auto* arrow = new FlowArrowItem(link.source, link.target, link.label, font());
            m_scene->addItem(arrow);
            const Id after = link.source;
            connect(arrow->insertButton(), &CanvasButtonItem::clicked, this,
                    [this, after] { Q_EMIT insertRequested(after); });
            m_arrows.push_back(arrow);
            // Each arrow is indexed under both of its ends, so moving either card re-places it.
            m_arrowsByBlock[link.source].push_back(arrow);
            m_arrowsByBlock[link.target].push_back(arrow);
        }
        m_links = std::move(links);
    }
    for (FlowArrowItem* a : m_arrows)
        a->insertButton()->setToolTip(insertTip);
}

QRectF FlowCanvas::cardRect(Id block) const {
    const BlockCardItem* c = card(block);
    // The card rectangle is in item coordinates and is shifted by the item's position into scene
    // coordinates; a missing card gives an empty rectangle.
    return c ? c->cardRect().translated(c->pos()) : QRectF();
}

void FlowCanvas::placeCard(Id block) {
    BlockCardItem* c = card(block);
    const auto at = m_doc.canvas().position(block);
    // A block without a card or without a stored position is left where it is.
    if (!c || !at)
        return;
    const QSizeF size = canvasSize();
    // Fractions scale to the canvas; for example, (0.25, 0.5) on an 800 by 400 canvas gives (200,
    // 200).
    c->setPos(at->x() * size.width(), at->y() * size.height());
}

void FlowCanvas::placeArrowsOf(Id block) {
    const auto it = m_arrowsByBlock.find(block);
    if (it == m_arrowsByBlock.end())
        return;
    for (FlowArrowItem* a : it->second)
        a->place(cardRect(a->source()), cardRect(a->target()));
}

void FlowCanvas::placeAll() {
    const QSizeF size = canvasSize();
    // The scene rectangle starts at the origin and equals the canvas, so an export covers exactly
    // the map.
    m_scene->setSceneRect(QRectF(QPointF(0, 0), size));
    for (auto& [id, c] : m_cards)
        placeCard(id);
    // Arrows read the card positions, so they are placed after every card.
    for (FlowArrowItem* a : m_arrows)
        a->place(cardRect(a->source()), cardRect(a->target()));
}

void FlowCanvas::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    // A resize can show or hide the scroll bar and changes the width that the fractions scale by.
    fitHeight();
    placeAll();
}

void FlowCanvas::setExporting(bool exporting) {
    for (auto& [id, c] : m_cards)
        c->setExporting(exporting);
    for (FlowArrowItem* a : m_arrows)
        a->setButtonAllowed(!exporting);
}

QImage FlowCanvas::renderImage(qreal scale) {
    const QRectF area = m_scene->sceneRect();
    // The scene rectangle is scaled by the given factor; an 800 by 400 scene at 2.0 gives a 1600
    // by 800 image.
    QImage image((area.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with undefined pixels, so the background is filled before anything is
    // drawn.
    image.fill(theme::colors().surfaceAlt);
    // The buttons are hidden only while the scene renders, and shown again once the painter has
    // ended.
    setExporting(true);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    m_scene->render(&p, QRectF(QPointF(0, 0), image.size()), area);
    p.end();
    setExporting(false);
    return image;
}

QByteArray FlowCanvas::renderSvg(const QString& title) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    const QRectF area = m_scene->sceneRect();
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(area.size().toSize());
    // The view box uses scene units at 1:1, matching the size in pixels.
    svg.setViewBox(QRectF(QPointF(0, 0), area.size()));
    svg.setTitle(title);
    setExporting(true);
    QPainter p(&svg);
    m_scene->render(&p, QRectF(QPointF(0, 0), area.size()), area);
    p.end();
    setExporting(false);
    return bytes;
}

} // namespace taktora::workflow

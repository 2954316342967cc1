#pragma once
#include "store/records.h"
#include "workflow/card_content.h"

#include <QFont>
#include <QGraphicsItem>
#include <vector>

namespace taktora::workflow {

class CanvasButtonItem;

// One block on the canvas: a card 170 px wide centred on its position, with
// edit and remove buttons at its top right corner while the pointer is over it.
class BlockCardItem : public QGraphicsItem {
public:
    struct Labels {
        QString edit;
        QString remove;
    };

    BlockCardItem(Id id, const QFont& font);

    Id id() const { return m_id; }
    // Lays the card out anew only when `content` differs from what it shows.
    void setContent(const CardContent& content, const Labels& labels);
    const CardContent& content() const { return m_content; }
    // The card itself, without the buttons above it.
    QRectF cardRect() const;
    void setFont(const QFont& font);
    // The keyboard's choice: outlined, with its buttons shown.
    void setCurrent(bool current);
    bool isCurrent() const { return m_current; }
    // While a drawing of the map is made, the buttons stay out of it and the
    // card paints itself instead of its cached pixels.
    void setExporting(bool exporting);

    CanvasButtonItem* editButton() const { return m_edit; }
    CanvasButtonItem* removeButton() const { return m_remove; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    void layout();
    void showButtons();

    Id m_id;
    CardContent m_content;
    QFont m_nameFont, m_smallFont, m_figureFont;
    std::vector<std::vector<int>> m_figureLines; // indexes into m_content.figures
    double m_height = 60;
    bool m_hasContent = false;
    bool m_hover = false;
    bool m_current = false;
    bool m_exporting = false;
    CanvasButtonItem* m_edit = nullptr;
    CanvasButtonItem* m_remove = nullptr;
    std::vector<QGraphicsItem*> m_markers; // waste dots and the link symbol, each with its tooltip
};

} // namespace taktora::workflow

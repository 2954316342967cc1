#pragma once
#include "store/records.h"
#include "workflow/card_content.h"
#include "workflow/flow_links.h"

#include <map>
#include <optional>
#include <QGraphicsView>
#include <vector>

namespace taktora::workflow {

class BlockCardItem;
class FlowArrowItem;
class WorkflowDocument;

// The canvas of one workflow: its cards at their positions, the arrows with
// their insert buttons, dragging and the keyboard (Tab moves between blocks,
// the arrow keys move the chosen one, Enter edits it, Delete removes it).
class FlowCanvas : public QGraphicsView {
    Q_OBJECT
public:
    // Texts of the namespace workflow.
    struct Texts {
        Translate translate;
        std::function<QString(const QString& key, const QVariantMap& values)> translateWith;
    };

    FlowCanvas(WorkflowDocument& document, Texts texts, QWidget* parent = nullptr);
    ~FlowCanvas() override;

    // Cards, arrows and height after the document changed or the language switched.
    void refresh();

    std::optional<Id> currentBlock() const { return m_current; }
    void setCurrentBlock(std::optional<Id> block);
    BlockCardItem* card(Id block) const;
    const std::vector<FlowArrowItem*>& arrows() const { return m_arrows; }
    // The canvas size the fractions refer to.
    QSizeF canvasSize() const;

    // The map as a picture, without the buttons.
    QImage renderImage(qreal scale = 2.0);
    QByteArray renderSvg(const QString& title);

Q_SIGNALS:
    void editRequested(taktora::Id block);
    void removeRequested(taktora::Id block);
    void insertRequested(taktora::Id afterBlock);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent* event) override;

private:
    void fitHeight();
    void syncCards();
    void syncArrows();
    void placeAll();
    void placeCard(Id block);
    void placeArrowsOf(Id block);
    QRectF cardRect(Id block) const;
    void finishDrag();
    void nudgeCurrent(const QPointF& delta);
    void describe();
    void setExporting(bool exporting);
    void applyTheme();

    WorkflowDocument& m_doc;
    Texts m_texts;
    QGraphicsScene* m_scene = nullptr;
    std::map<Id, BlockCardItem*> m_cards;
    std::vector<FlowArrowItem*> m_arrows;
    std::vector<FlowLink> m_links;
    std::map<Id, std::vector<FlowArrowItem*>> m_arrowsByBlock;
    std::optional<Id> m_current;
    QPointF m_dragFrom; // where the dragged card was shown when the drag began
};

} // namespace taktora::workflow

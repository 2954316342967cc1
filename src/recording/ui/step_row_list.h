#pragma once
#include "store/queries.h"

#include <functional>
#include <QWidget>
#include <vector>

class QScrollArea;
class QVBoxLayout;

namespace taktora {

class ShellServices;
class StepRow;

// The step rows in `nr` order. Rows are reused by position, so a tap that
// changes one step does not rebuild the list. Dragging a row by its handle
// reorders (the view decides whether a drop is allowed).
class StepRowList : public QWidget {
    Q_OBJECT
public:
    static constexpr int kEdgeScrollZone = 80;
    static constexpr int kEdgeScrollStep = 10;

    StepRowList(ShellServices& services, QWidget* parent = nullptr);

    void setSteps(const StepList& steps);
    // Texts of every row in the current language (default step names included).
    void retranslate();
    const std::vector<StepRow*>& rows() const { return m_rows; }
    StepRow* rowFor(Id id) const;
    // Tab reaches the rows right after `anchor` (new rows would otherwise come last in the window).
    void setTabAnchor(QWidget* anchor) { m_tabAnchor = anchor; }
    // While a run counts on the list no row can be dragged or deleted.
    void setLocked(bool locked);
    // Whether a drop of `dragged` on `target` would be accepted.
    void setDropRule(std::function<bool(Id dragged, Id target)> rule) { m_canDrop = std::move(rule); }

    Id draggedStep() const { return m_dragged; }
    Id dropTarget() const { return m_target; }

Q_SIGNALS:
    void rowAdded(taktora::StepRow* row);
    void dropped(taktora::Id dragged, taktora::Id target);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dragTo(const QPoint& globalPos);
    void endDrag(bool drop);
    void scrollNearEdges(const QPoint& globalPos);
    QScrollArea* scrollArea() const;

    ShellServices& m_services;
    QVBoxLayout* m_layout = nullptr;
    std::vector<StepRow*> m_rows;
    std::vector<bool> m_draggable;
    StepList m_shown;
    std::function<bool(Id, Id)> m_canDrop;
    Id m_dragged = 0;
    Id m_target = 0;
    bool m_locked = false;
    QWidget* m_tabAnchor = nullptr;
};

} // namespace taktora

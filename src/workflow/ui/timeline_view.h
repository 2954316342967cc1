#pragma once
#include "workflow/timeline.h"

#include <QWidget>

namespace taktora {
class ShellServices;
}

namespace taktora::workflow {

// The timeline under the editor: one bar per block in its type colour, then
// processing time, wait time, lead time and the value-add ratio. Everything
// it draws is also its accessible description.
class TimelineView : public QWidget {
    Q_OBJECT
public:
    explicit TimelineView(const ShellServices& services, QWidget* parent = nullptr);

    void setBlocks(const std::vector<FlowBlock>& blocks);
    const Timeline& timeline() const { return m_timeline; }
    void retranslate();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Figure {
        QString label;
        QString value;
        QColor color;
    };
    std::vector<Figure> figures() const;
    int figureColumns(int width) const;

    const ShellServices& m_services;
    Timeline m_timeline;
};

} // namespace taktora::workflow

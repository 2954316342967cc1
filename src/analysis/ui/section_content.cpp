#include "analysis/ui/section_content.h"

#include <QEvent>

namespace taktora::analysis {

void SectionContent::whenExposed(std::function<void()> work) {
    if (isVisible() && !visibleRegion().isEmpty()) {
        m_pending = {};
        work();
        return;
    }
    m_pending = std::move(work);
}

bool SectionContent::event(QEvent* event) {
    // A paint reaches this container before its children: they draw the new data at once.
    if (event->type() == QEvent::Paint && m_pending) {
        auto work = std::move(m_pending);
        m_pending = {};
        work();
    }
    return QWidget::event(event);
}

} // namespace taktora::analysis

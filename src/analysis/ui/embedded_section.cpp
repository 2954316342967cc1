/*
 * Puts a given widget edge to edge in a section and keeps a pointer to it for content().
 */
#include "analysis/ui/embedded_section.h"

#include <QVBoxLayout>

namespace taktora::analysis {

EmbeddedSection::EmbeddedSection(QWidget* content, QWidget* parent)
    : SectionContent(parent), m_content(content) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
}

} // namespace taktora::analysis

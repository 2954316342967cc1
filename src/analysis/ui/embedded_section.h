#pragma once
#include "analysis/ui/section_content.h"

namespace taktora::analysis {

// A section whose content does not follow the chosen recording (the value
// stream maps): it holds its widget and ignores the page's data.
class EmbeddedSection : public SectionContent {
    Q_OBJECT
public:
    explicit EmbeddedSection(QWidget* content, QWidget* parent = nullptr);
    void setInput(const SectionInput&) override {}
    QWidget* content() const { return m_content; }

private:
    QWidget* m_content;
};

} // namespace taktora::analysis

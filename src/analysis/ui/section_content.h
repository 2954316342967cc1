#pragma once
#include "analysis/analysis_controller.h"
#include "analysis/series.h"

#include <functional>
#include <optional>
#include <QWidget>

namespace taktora::analysis {

// What the analysis page hands to its sections.
struct SectionInput {
    Id sessionId = 0;
    SharedSteps steps;       // as seen for the chosen recording, by step number
    SharedSteps storedSteps; // as stored
    bool hasCurrentData = false;
    RecordingNameFn recordingName;
    std::optional<Session> session;
    std::optional<calc::CalcState> calcState; // linked to this recording only
};

// The content of one section card. setInput is called with every change of
// the recording while the section is drawn and expanded.
class SectionContent : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void setInput(const SectionInput& input) = 0;

protected:
    // Runs `work` now when some of the section is on screen, otherwise when
    // it is next painted: charts scrolled out of sight are not drawn for
    // every stored tap. A later call replaces a pending one.
    void whenExposed(std::function<void()> work);
    bool event(QEvent* event) override;

private:
    std::function<void()> m_pending;
};

} // namespace taktora::analysis

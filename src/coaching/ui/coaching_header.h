#pragma once
#include "coaching/coaching_controller.h"

#include <array>
#include <optional>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace taktora {

class ShellServices;

// The coaching page's head: title, the mode switch, "Rhetoric help" in the
// live mode, "+ New Coaching" while the form is hidden, and the banner of
// the recording the page works on.
class CoachingHeader : public QWidget {
    Q_OBJECT
public:
    explicit CoachingHeader(ShellServices& services, QWidget* parent = nullptr);

    void showState(coaching::CoachingMode mode, bool formShown, bool rhetoricHelp);
    // No banner without a recording.
    void showSession(const std::optional<Session>& session);
    void setNarrow(bool narrow);
    void retranslate();

    QPushButton* modeButton(coaching::CoachingMode mode) const { return m_modes[size_t(mode)]; }
    QCheckBox* rhetoricBox() const { return m_rhetoric; }
    QPushButton* newButton() const { return m_new; }
    QWidget* banner() const { return m_banner; }
    QLabel* bannerProcess() const { return m_process; }
    QLabel* bannerDetails() const { return m_details; }
    QToolButton* bannerLink() const { return m_link; }

Q_SIGNALS:
    void modeChosen(coaching::CoachingMode mode);
    void rhetoricToggled(bool on);
    void newRequested();
    void sessionLinkPressed();

private:
    ShellServices& m_services;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QWidget* m_modeBar = nullptr;
    std::array<QPushButton*, 3> m_modes{};
    QCheckBox* m_rhetoric = nullptr;
    QPushButton* m_new = nullptr;
    QWidget* m_banner = nullptr;
    QLabel* m_bannerTitle = nullptr;
    QLabel* m_process = nullptr;
    QLabel* m_details = nullptr;
    QToolButton* m_link = nullptr;
};

} // namespace taktora

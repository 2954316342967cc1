#pragma once
#include "app/backdrop_dialog.h"
#include "guidance/tutorial_slides.h"

#include <array>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace taktora {

class ShellServices;
class TutorialIllustration;

// The introduction: eight slides over the darkened window. The first slide
// chooses the work domain. It closes with "don't show again" only through
// "Let’s go ✓" with the box ticked; the close button, Escape and a click
// beside it close with "no".
class TutorialDialog : public BackdropDialog {
    Q_OBJECT
public:
    TutorialDialog(ShellServices& services, QWidget* host);

    int currentSlide() const { return m_current; }
    void showSlide(int index);
    QCheckBox* dontShowAgainBox() const { return m_dontShow; }
    QToolButton* closeButton() const { return m_close; }

    void done(int result) override;

Q_SIGNALS:
    void closedWith(bool dontShowAgain);

private:
    void retranslate();
    void fillSlide();
    void refreshIcons();
    void chooseDomain(bool admin);

    ShellServices& m_services;
    std::vector<guidance::TutorialSlide> m_slides;
    int m_current = 0;

    QLabel* m_heading = nullptr;
    QLabel* m_position = nullptr;
    QToolButton* m_close = nullptr;
    QLabel* m_icon = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_body = nullptr;
    QWidget* m_domains = nullptr;
    std::array<QPushButton*, 2> m_domainButtons{};
    TutorialIllustration* m_illustration = nullptr;
    QLabel* m_detail = nullptr;
    QLabel* m_disclaimer = nullptr;
    std::vector<QPushButton*> m_dots;
    QPushButton* m_back = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_done = nullptr;
    QWidget* m_finish = nullptr;
    QCheckBox* m_dontShow = nullptr;
    QLabel* m_hint = nullptr;
};

} // namespace taktora

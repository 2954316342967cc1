#pragma once
#include <QFrame>
#include <vector>

class QLabel;
class QPushButton;

namespace taktora {

class ShellServices;

// "Welcome to KATA Coaching": how the round works, six short sections and
// the button that shows question 1.
class IntroView : public QFrame {
    Q_OBJECT
public:
    explicit IntroView(ShellServices& services, QWidget* parent = nullptr);
    void retranslate();
    QPushButton* startButton() const { return m_start; }

Q_SIGNALS:
    void started();

private:
    ShellServices& m_services;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    std::vector<std::pair<QLabel*, QLabel*>> m_sections;
    QPushButton* m_start = nullptr;
};

} // namespace taktora

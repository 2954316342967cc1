#pragma once
#include <array>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace taktora {

class ShellServices;

// The head of a question card: where the round stands ("Question 2 of 5"),
// how many answers are given, the progress bar and one segment button per
// question that jumps to it.
class QuestionProgress : public QWidget {
    Q_OBJECT
public:
    explicit QuestionProgress(ShellServices& services, QWidget* parent = nullptr);

    // `answeredLine` empty hides the count (live mode); `answered` tints segments.
    void showProgress(const QString& line, const QString& answeredLine, int current,
                      const std::array<bool, 5>& answered);

    QLabel* lineLabel() const { return m_line; }
    QLabel* answeredLabel() const { return m_answered; }
    QProgressBar* bar() const { return m_bar; }
    const std::array<QPushButton*, 5>& segments() const { return m_segments; }

Q_SIGNALS:
    void questionChosen(int number);

private:
    ShellServices& m_services;
    QLabel* m_line = nullptr;
    QLabel* m_answered = nullptr;
    QProgressBar* m_bar = nullptr;
    std::array<QPushButton*, 5> m_segments{};
};

} // namespace taktora

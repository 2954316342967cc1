#pragma once
#include "coaching/coaching_form.h"

#include <array>
#include <QWidget>

class QLabel;
class QPushButton;

namespace taktora {

class ShellServices;

// "Previous Answers" under the single mode's card: the measurability badge
// and one line per answered question that jumps back to it.
class PreviousAnswers : public QWidget {
    Q_OBJECT
public:
    explicit PreviousAnswers(ShellServices& services, QWidget* parent = nullptr);

    // Hidden while no answer is given.
    void showAnswers(const coaching::CoachingForm& form, int current);
    QLabel* badge() const { return m_badge; }
    const std::array<QPushButton*, kQuestionCount>& entries() const { return m_entries; }

Q_SIGNALS:
    void questionChosen(int number);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void elide();

    ShellServices& m_services;
    QLabel* m_title = nullptr;
    QLabel* m_badge = nullptr;
    std::array<QPushButton*, kQuestionCount> m_entries{};
    std::array<QString, kQuestionCount> m_lines;
};

} // namespace taktora

#pragma once
#include "coaching/coaching_form.h"

#include <array>
#include <QWidget>
#include <vector>

class QLabel;
class QToolButton;

namespace taktora {
class WrapButton;
}

namespace taktora {

class ShellServices;

// The guiding questions of one question: each can be ticked off or marked
// as not applicable. Under each one that applies, the single mode shows its
// hint and the live mode its coaching tip, which unfolds to rhetoric lines.
class GuidingQuestions : public QWidget {
    Q_OBJECT
public:
    explicit GuidingQuestions(ShellServices& services, QWidget* parent = nullptr);

    struct View {
        Question question = Question::TargetState;
        bool live = false;
        bool rhetoricHelp = true;
        int unfoldedTip = -1;
    };
    void showQuestions(const View& view, const coaching::CoachingForm& form);

    struct Row {
        QWidget* box = nullptr;
        QToolButton* tick = nullptr;
        QLabel* text = nullptr;
        QToolButton* notApplicable = nullptr;
        QLabel* hint = nullptr;
        WrapButton* tip = nullptr;
        std::vector<QLabel*> rhetoric;
    };
    const std::array<Row, 5>& rows() const { return m_rows; }
    QLabel* headingLabel() const { return m_heading; }
    QLabel* completedLabel() const { return m_completed; }

Q_SIGNALS:
    void tickToggled(int index);
    void notApplicableToggled(int index);
    void tipToggled(int index);

private:
    ShellServices& m_services;
    QLabel* m_heading = nullptr;
    QLabel* m_completed = nullptr;
    std::array<Row, 5> m_rows{};
};

} // namespace taktora

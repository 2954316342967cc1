#pragma once
#include <QFrame>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace taktora {

class GuidingQuestions;
class MeasurabilityCheck;
class MetricBlock;
class QuestionProgress;
class ShellServices;

namespace coaching {
class CoachingController;
}

// One of the five questions, in the single mode (with the answer field and
// saving) or the live mode (with coaching tips, saving nothing). Draws the
// controller's state and forwards input to it.
class QuestionCard : public QFrame {
    Q_OBJECT
public:
    QuestionCard(ShellServices& services, coaching::CoachingController& controller,
                 QWidget* parent = nullptr);

    void sync();
    void retranslate();

    QuestionProgress* progress() const { return m_progress; }
    QLabel* questionLabel() const { return m_question; }
    QPlainTextEdit* answerEdit() const { return m_answer; }
    QLabel* counterLabel() const { return m_counter; }
    GuidingQuestions* guidingQuestions() const { return m_guides; }
    MeasurabilityCheck* measurabilityCheck() const { return m_check; }
    MetricBlock* metricBlock() const { return m_metrics; }
    QPushButton* backButton() const { return m_back; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* nextButton() const { return m_next; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* restartButton() const { return m_restart; }

Q_SIGNALS:
    // The user pressed the save button; the page saves and reports.
    void saveRequested();

private:
    void typed();
    void showAnswer();

    ShellServices& m_services;
    coaching::CoachingController& m_controller;
    int m_shownQuestion = -1;
    QuestionProgress* m_progress = nullptr;
    QLabel* m_number = nullptr;
    QLabel* m_question = nullptr;
    QLabel* m_subtext = nullptr;
    QPlainTextEdit* m_answer = nullptr;
    QLabel* m_counter = nullptr;
    GuidingQuestions* m_guides = nullptr;
    MeasurabilityCheck* m_check = nullptr;
    MetricBlock* m_metrics = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_restart = nullptr;
};

} // namespace taktora

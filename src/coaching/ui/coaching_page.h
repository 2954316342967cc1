#pragma once
#include "coaching/coaching_controller.h"
#include "store/records.h"

#include <memory>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace taktora {

class CoachingHeader;
class CoachingTable;
class Database;
class HistoryModel;
class HistoryView;
class IntroView;
class PreviousAnswers;
class QuestionCard;
class ShellServices;

// Route "/coaching": a round of the five KATA questions in the single mode
// (saved as a reflection), the live mode (for a coach in conversation) or
// the table of reflections. With `sessionId` it works on that recording.
//
// The page's property "coachingCard" holds the question card on screen
// (1 to 5, 0 for none), for notes written beside it.
class CoachingPage : public QWidget {
    Q_OBJECT
public:
    CoachingPage(ShellServices& services, Id sessionId, QWidget* parent = nullptr);
    CoachingPage(ShellServices& services, Database& db, Id sessionId, QWidget* parent = nullptr);
    ~CoachingPage() override;

    // The route's `sessionId` as a recording id; 0 when absent or not a number.
    static Id parseSessionId(const QString& text);

    coaching::CoachingController& controller() { return *m_controller; }
    CoachingHeader* header() const { return m_header; }
    IntroView* introView() const { return m_intro; }
    QuestionCard* questionCard() const { return m_card; }
    PreviousAnswers* previousAnswers() const { return m_previous; }
    QLabel* historyTitle() const { return m_historyTitle; }
    HistoryView* historyView() const { return m_history; }
    HistoryModel* historyModel() const { return m_historyModel; }
    QWidget* emptyState() const { return m_empty; }
    QPushButton* startFirstButton() const { return m_startFirst; }
    CoachingTable* coachingTable() const { return m_table; }

    void save();
    // Asks first; deletes on confirmation.
    void askDelete(Id id);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildConversation();
    QWidget* buildTablePage();
    void sync();
    void syncList();
    void syncMetrics();
    void retranslate();

    ShellServices& m_services;
    Database& m_db;
    std::unique_ptr<coaching::CoachingController> m_controller;

    QStackedWidget* m_pages = nullptr;
    QWidget* m_conversation = nullptr;
    QVBoxLayout* m_conversationLayout = nullptr;
    QWidget* m_tablePage = nullptr;
    QVBoxLayout* m_tableLayout = nullptr;
    CoachingHeader* m_header = nullptr;
    IntroView* m_intro = nullptr;
    QuestionCard* m_card = nullptr;
    PreviousAnswers* m_previous = nullptr;
    QLabel* m_historyTitle = nullptr;
    HistoryModel* m_historyModel = nullptr;
    HistoryView* m_history = nullptr;
    QWidget* m_empty = nullptr;
    QLabel* m_emptyText = nullptr;
    QPushButton* m_startFirst = nullptr;
    CoachingTable* m_table = nullptr;
};

} // namespace taktora

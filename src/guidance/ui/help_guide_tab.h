#pragma once
#include "guidance/help_guide.h"

#include <QWidget>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace taktora {

class ShellServices;

// The help panel's Guide tab: the current page's cards one at a time, then
// the challenge card, with dots, Back / Next and the tip toggle.
class HelpGuideTab : public QWidget {
    Q_OBJECT
public:
    explicit HelpGuideTab(const ShellServices& services, QWidget* parent = nullptr);

    // The guide page of a route ("" for none); shows its first card.
    void setPageKey(const QString& pageKey);
    // Reads the texts again (language or domain changed), keeping the position.
    void refresh();
    // First card, tip hidden.
    void reset();

    const guidance::GuidePage& page() const { return m_page; }
    bool hasGuide() const { return !m_page.cards.empty(); }
    // Cards including the closing challenge card; 0 without a guide.
    int cardCount() const { return hasGuide() ? int(m_page.cards.size()) + 1 : 0; }
    int currentCard() const { return m_current; }
    void showCard(int index);
    bool tipShown() const;

Q_SIGNALS:
    // "Let’s go ✓" on the last card.
    void finished();
    void reopenTutorialRequested();

private:
    void rebuildDots();
    void fillCard();
    void refreshIcons();

    const ShellServices& m_services;
    QString m_pageKey;
    guidance::GuidePage m_page;
    int m_current = 0;

    QPushButton* m_reopen = nullptr;
    QFrame* m_card = nullptr;
    QLabel* m_icon = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_badge = nullptr;
    QLabel* m_body = nullptr;
    QWidget* m_steps = nullptr;
    QVBoxLayout* m_stepsLayout = nullptr;
    QPushButton* m_tipToggle = nullptr;
    QLabel* m_tip = nullptr;
    QLabel* m_position = nullptr;
    QWidget* m_dots = nullptr;
    std::vector<QPushButton*> m_dotButtons;
    QWidget* m_nav = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_done = nullptr;
};

} // namespace taktora

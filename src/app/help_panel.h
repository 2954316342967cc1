#pragma once
#include <array>
#include <QWidget>

class QButtonGroup;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace taktora {

class HelpFaqTab;
class HelpFlowTab;
class HelpGuideTab;
class HelpHistoryTab;
class ShellServices;

// The help side sheet: a title row naming the active tab, four tabs (Guide,
// FAQ, In Flow, History) and a close button. While it is open the keyboard
// stays inside it.
class HelpPanel : public QWidget {
    Q_OBJECT
public:
    enum Tab { Guide, Faq, Flow, History };

    explicit HelpPanel(ShellServices& services, QWidget* parent = nullptr);

    // The current route: its guide page, and a fresh start (see reset()).
    void setRoute(const QString& path);
    // Guide tab, first card, tip hidden, no FAQ answer open.
    void reset();
    void retranslate();
    // Focus on the first control of the panel.
    void focusFirst();
    // On narrow windows the panel rises from the bottom edge.
    void setBottomSheet(bool bottom);

    Tab currentTab() const;
    void showTab(Tab tab);

    QToolButton* closeButton() const { return m_close; }
    HelpGuideTab* guideTab() const { return m_guide; }
    HelpFaqTab* faqTab() const { return m_faq; }

Q_SIGNALS:
    void closeRequested();
    void reopenTutorialRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Tab and Shift+Tab cycle through the panel's own controls.
    bool focusNextPrevChild(bool next) override;

private:
    void updateTitle();
    void refreshIcons();
    QList<QWidget*> focusChain() const;

    ShellServices& m_services;
    QLabel* m_label = nullptr;
    QLabel* m_headline = nullptr;
    QLabel* m_tagline = nullptr;
    QToolButton* m_close = nullptr;
    QButtonGroup* m_tabGroup = nullptr;
    std::array<QPushButton*, 4> m_tabs{};
    QWidget* m_tabBar = nullptr;
    QStackedWidget* m_stack = nullptr;
    HelpGuideTab* m_guide = nullptr;
    HelpFaqTab* m_faq = nullptr;
    HelpFlowTab* m_flow = nullptr;
    HelpHistoryTab* m_history = nullptr;
    std::array<QToolButton*, 2> m_legal{}; // privacy policy, terms of service
};

} // namespace taktora

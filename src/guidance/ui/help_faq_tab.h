#pragma once
#include <QWidget>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace taktora {

class ShellServices;
class WrapButton;

// The help panel's FAQ tab: an accordion of questions, at most one answer open.
class HelpFaqTab : public QWidget {
    Q_OBJECT
public:
    explicit HelpFaqTab(const ShellServices& services, QWidget* parent = nullptr);

    // Builds the questions from the catalogs, keeping the open one.
    void refresh();
    // Opens entry `index`, or closes it when it is the open one.
    void toggle(int index);
    void collapseAll();
    // The open entry, or -1.
    int openIndex() const { return m_open; }
    int count() const { return int(m_questions.size()); }

private:
    void showOpen();

    const ShellServices& m_services;
    QVBoxLayout* m_layout;
    std::vector<WrapButton*> m_questions;
    std::vector<QLabel*> m_answers;
    int m_open = -1;
};

} // namespace taktora

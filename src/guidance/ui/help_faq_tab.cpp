/*
 * Builds an accordion of FAQ entries. refresh() rebuilds one checkable question button and one
 * answer label per entry. toggle() and collapseAll() change the single open index m_open, and
 * showOpen() copies that index into every button's check state and every answer's visibility.
 * m_questions and m_answers are parallel vectors filled in the same order, so index i addresses
 * both.
 */
#include "guidance/ui/help_faq_tab.h"

#include "app/services.h"
#include "coaching/ui/wrap_button.h"
#include "guidance/help_guide.h"
#include "recording/ui/session_style.h"

#include <QLabel>
#include <QVBoxLayout>

namespace taktora {

HelpFaqTab::HelpFaqTab(const ShellServices& services, QWidget* parent)
    : QWidget(parent), m_services(services), m_layout(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("helpFaqTab"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(8);
    refresh();
}

void HelpFaqTab::refresh() {
    QLayoutItem* item;
    // Deletes the previous buttons and labels before rebuilding; the trailing stretch has no
    // widget, so only its layout item is deleted.
    while ((item = m_layout->takeAt(0))) {
        delete item->widget();
        delete item;
    }
    m_questions.clear();
    m_answers.clear();
    const auto entries = guidance::faqEntries(m_services.isAdmin());
    for (size_t i = 0; i < entries.size(); ++i) {
        auto* question = new WrapButton(this);
        question->setObjectName(QStringLiteral("helpFaqQuestion"));
        question->setCheckable(true);
        question->setLabel(entries[i].question);
        question->setAccessibleName(entries[i].question);
        // The check state tells assistive technology whether the answer is open.
        connect(question, &QPushButton::clicked, this, [this, i] { toggle(int(i)); });
        QLabel* answer = textLabel(this, nullptr);
        answer->setObjectName(QStringLiteral("helpFaqAnswer"));
        answer->setText(entries[i].answer);
        answer->setContentsMargins(12, 2, 12, 8);
        m_layout->addWidget(question);
        m_layout->addWidget(answer);
        m_questions.push_back(question);
        m_answers.push_back(answer);
    }
    m_layout->addStretch(1);
    // The open entry survives a rebuild only while it still exists: with 3 entries, an m_open of 4
    // left from a longer list becomes -1.
    if (m_open >= count())
        m_open = -1;
    showOpen();
}

void HelpFaqTab::toggle(int index) {
    // Clicking the open entry, or passing an index out of range, closes every answer; any other
    // valid index becomes the only open one.
    m_open = index == m_open || index < 0 || index >= count() ? -1 : index;
    showOpen();
}

void HelpFaqTab::collapseAll() {
    m_open = -1;
    showOpen();
}

void HelpFaqTab::showOpen() {
    for (int i = 0; i < count(); ++i) {
        m_questions[i]->setChecked(i == m_open);
        m_answers[i]->setVisible(i == m_open);
    }
}

} // namespace taktora

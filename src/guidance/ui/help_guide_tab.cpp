/*
 * Pages through a guide's cards one at a time, followed by a closing challenge card. Valid indexes
 * therefore run from 0 to cards.size(), and cardCount() is one more than the number of cards.
 * setPageKey() loads a page and returns to the first card; refresh() reloads texts and dots but
 * keeps the position. Dots, Back, Next and reset all end in showCard(), which clamps the index,
 * closes the tip and calls fillCard() to set the title, body, steps, tip and position. Without a
 * guide, the card, dots and navigation are hidden, and showCard only resets m_current.
 */
#include "guidance/ui/help_guide_tab.h"

#include "app/icons.h"
#include "app/services.h"
#include "app/theme.h"
#include "recording/ui/session_style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace taktora {

namespace {
constexpr int kIconSize = 22;
} // namespace

HelpGuideTab::HelpGuideTab(const ShellServices& services, QWidget* parent)
    : QWidget(parent), m_services(services) {
    setObjectName(QStringLiteral("helpGuideTab"));

    m_reopen = new QPushButton(this);
    m_reopen->setObjectName(QStringLiteral("helpReopenTutorial"));
    connect(m_reopen, &QPushButton::clicked, this, &HelpGuideTab::reopenTutorialRequested);

    m_card = new QFrame(this);
    m_card->setObjectName(QStringLiteral("helpCard"));
    m_icon = new QLabel(m_card);
    // The label is 14 pixels larger than the 22-pixel icon, 36 by 36, leaving room around the
    // image.
    m_icon->setFixedSize(kIconSize + 14, kIconSize + 14);
    m_icon->setAlignment(Qt::AlignCenter);
    m_icon->setObjectName(QStringLiteral("helpCardIcon"));
    m_title = textLabel(m_card, "cardTitle");
    m_badge = textLabel(m_card, "badge", false);
    m_badge->setObjectName(QStringLiteral("helpTryNow"));
    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(m_icon, 0, Qt::AlignTop);
    head->addWidget(m_title, 1);
    head->addWidget(m_badge, 0, Qt::AlignTop);

    m_body = textLabel(m_card, nullptr);
    m_steps = new QWidget(m_card);
    m_stepsLayout = new QVBoxLayout(m_steps);
    m_stepsLayout->setContentsMargins(0, 0, 0, 0);
    m_stepsLayout->setSpacing(6);
    m_tipToggle = new QPushButton(m_card);
    m_tipToggle->setObjectName(QStringLiteral("helpTipToggle"));
    m_tipToggle->setCheckable(true);
    m_tip = textLabel(m_card, nullptr);
    m_tip->setObjectName(QStringLiteral("helpTip"));
    m_tip->hide();
    // The tip follows the toggle directly; fillCard still hides it whenever the card has no tip.
    connect(m_tipToggle, &QPushButton::toggled, m_tip, &QWidget::setVisible);

    auto* cardLayout = new QVBoxLayout(m_card);
    cardLayout->setContentsMargins(16, 14, 16, 16);
    cardLayout->setSpacing(10);
    cardLayout->addLayout(head);
    cardLayout->addWidget(m_body);
    cardLayout->addWidget(m_steps);
    cardLayout->addWidget(m_tipToggle, 0, Qt::AlignLeft);
    cardLayout->addWidget(m_tip);

    m_position = textLabel(this, "muted", false);
    m_position->setObjectName(QStringLiteral("helpCardPosition"));
    m_dots = new QWidget(this);
    auto* dotsLayout = new QHBoxLayout(m_dots);
    dotsLayout->setContentsMargins(0, 0, 0, 0);
    dotsLayout->setSpacing(4);

    m_nav = new QWidget(this);
    m_back = new QPushButton(m_nav);
    m_next = new QPushButton(m_nav);
    m_next->setProperty("primary", true);
    m_done = new QPushButton(m_nav);
    m_done->setProperty("primary", true);
    m_back->setObjectName(QStringLiteral("helpBack"));
    m_next->setObjectName(QStringLiteral("helpNext"));
    m_done->setObjectName(QStringLiteral("helpDone"));
    // Back and Next may pass an index out of range; showCard clamps it, so Next never moves past
    // the challenge card.
    connect(m_back, &QPushButton::clicked, this, [this] { showCard(m_current - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { showCard(m_current + 1); });
    connect(m_done, &QPushButton::clicked, this, &HelpGuideTab::finished);
    auto* navLayout = new QHBoxLayout(m_nav);
    navLayout->setContentsMargins(0, 0, 0, 0);
    navLayout->addWidget(m_back);
    navLayout->addStretch(1);
    navLayout->addWidget(m_next);
    navLayout->addWidget(m_done);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(m_reopen, 0, Qt::AlignLeft);
    layout->addWidget(m_card);
    auto* dotsRow = new QHBoxLayout;
    dotsRow->addWidget(m_dots);
    dotsRow->addStretch(1);
    dotsRow->addWidget(m_position);
    layout->addLayout(dotsRow);
    layout->addWidget(m_nav);
    layout->addStretch(1);

    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, &HelpGuideTab::refreshIcons);
    // Fills the texts and visibility at construction through the same path a route change takes,
    // starting with no page.
    setPageKey({});
}

void HelpGuideTab::setPageKey(const QString& pageKey) {
    m_pageKey = pageKey;
    // Resetting to 0 before refresh makes refresh's clamp land on the first card of the new page.
    m_current = 0;
    refresh();
}

void HelpGuideTab::refresh() {
    const Texts tr(m_services, QStringLiteral("help"));
    m_page = guidance::guidePage(m_pageKey, m_services.isAdmin());
    m_reopen->setText(tr("panel.reopenTutorial"));
    m_reopen->setAccessibleName(m_reopen->text());
    m_tipToggle->setText(tr("panel.tryThis"));
    m_tipToggle->setAccessibleName(m_tipToggle->text());
    m_back->setText(tr("panel.back"));
    m_next->setText(tr("panel.next"));
    m_done->setText(tr("panel.done"));
    for (QPushButton* b : {m_back, m_next, m_done})
        b->setAccessibleName(b->text());
    m_badge->setText(tr("panel.tryNow"));
    m_dots->setAccessibleName(tr("panel.cardDots"));
    const bool guide = hasGuide();
    m_card->setVisible(guide);
    m_dots->setVisible(guide);
    m_position->setVisible(guide);
    m_nav->setVisible(guide);
    // Dots are rebuilt before showCard so that its loop checks the current card's dot in the new
    // set.
    rebuildDots();
    // Clamps the old position into the new range: with 3 cards (4 with the challenge), a position
    // of 5 becomes 3. Without a guide the upper bound is 0.
    showCard(qBound(0, m_current, qMax(0, cardCount() - 1)));
}

void HelpGuideTab::reset() {
    showCard(0);
}

bool HelpGuideTab::tipShown() const {
    return m_tipToggle->isChecked();
}

void HelpGuideTab::rebuildDots() {
    const Texts tr(m_services, QStringLiteral("help"));
    // Deleting a dot button also takes it out of m_dots' layout.
    for (QPushButton* dot : m_dotButtons)
        delete dot;
    m_dotButtons.clear();
    for (int i = 0; i < cardCount(); ++i) {
        auto* dot = new QPushButton(m_dots);
        dot->setObjectName(QStringLiteral("helpDot"));
        dot->setCheckable(true);
        dot->setFixedSize(14, 14);
        // The last dot stands for the challenge card, and the others are numbered from 1. With 3
        // cards the dots read card 1, card 2, card 3, challenge.
        const QString name =
            i == cardCount() - 1 ? tr("panel.challenge") : tr("panel.card", {{QStringLiteral("nr"), i + 1}});
        dot->setAccessibleName(name);
        dot->setToolTip(name);
        connect(dot, &QPushButton::clicked, this, [this, i] { showCard(i); });
        m_dots->layout()->addWidget(dot);
        m_dotButtons.push_back(dot);
    }
}

void HelpGuideTab::showCard(int index) {
    if (cardCount() == 0) {
        m_current = 0;
        return;
    }
    m_current = qBound(0, index, cardCount() - 1);
    // Every card change closes the tip, so a tip opened on one card never carries over to the
    // next.
    m_tipToggle->setChecked(false);
    fillCard();
    for (int i = 0; i < int(m_dotButtons.size()); ++i)
        m_dotButtons[i]->setChecked(i == m_current);
    const bool last = m_current == cardCount() - 1;
    m_back->setVisible(m_current > 0);
    m_next->setVisible(!last);
    m_done->setVisible(last);
}

void HelpGuideTab::fillCard() {
    const Texts tr(m_services, QStringLiteral("help"));
    // An index equal to the number of real cards is the challenge card. It has no GuideCard, so
    // card stays null and its steps and tip are empty.
    const bool challenge = m_current == int(m_page.cards.size());
    const guidance::GuideCard* card = challenge ? nullptr : &m_page.cards[m_current];
    m_title->setText(challenge ? tr("panel.challenge") : card->title);
    m_body->setText(challenge ? m_page.challenge : card->body);
    m_badge->setVisible(challenge);

    QLayoutItem* item;
    // Steps differ from card to card, so the previous step labels are deleted before the new ones
    // are added.
    while ((item = m_stepsLayout->takeAt(0))) {
        delete item->widget();
        delete item;
    }
    const QStringList steps = card ? card->steps : QStringList();
    for (int i = 0; i < steps.size(); ++i) {
        QLabel* step = textLabel(m_steps, nullptr);
        step->setObjectName(QStringLiteral("helpStep"));
        step->setText(QStringLiteral("%1. %2").arg(i + 1).arg(steps[i]));
        m_stepsLayout->addWidget(step);
    }
    m_steps->setVisible(!steps.isEmpty());
    const bool tip = card && !card->tip.isEmpty();
    m_tip->setText(tip ? card->tip : QString());
    m_tipToggle->setVisible(tip);
    // The tip shows only when the card has one and the toggle is checked.
    m_tip->setVisible(tip && m_tipToggle->isChecked());

    // The position is 1-based and counts the challenge card: the second of 3 cards reads nr 2,
    // count 4.
    const QString position = tr("panel.cardPosition", {{QStringLiteral("nr"), m_current + 1},
                                                       {QStringLiteral("count"), cardCount()}});
    m_position->setText(position);
    m_card->setAccessibleName(m_title->text());
    m_card->setAccessibleDescription(position);
    refreshIcons();
}

void HelpGuideTab::refreshIcons() {
    const ThemeColors& c = theme::colors();
    // hasGuide is tested first because indexing m_page.cards without cards would run out of range.
    // The challenge card and the no-guide case both use the flag icon.
    const bool challenge = hasGuide() && m_current == int(m_page.cards.size());
    const QString icon = challenge || !hasGuide() ? QStringLiteral("flag") : m_page.cards[m_current].icon;
    m_icon->setPixmap(icons::pixmap(icon, c.accent, kIconSize, devicePixelRatioF()));
    m_tipToggle->setIcon(icons::icon(QStringLiteral("lightbulb"), c.warning, {}, 16));
}

} // namespace taktora

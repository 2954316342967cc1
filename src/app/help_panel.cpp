/*
 * Assembles the help side sheet: a three-line title, a checkable tab bar tied to a stack of four
 * scrolled pages, and links to the legal routes. The button group id, the stack index and the Tab
 * value are the same number, which is how showTab, currentTab and updateTitle agree on the active
 * tab. Text comes from Texts lookups on the services and is rebuilt by retranslate, which also
 * runs on each domain change. The close icon is redrawn on theme change. Tab handling is
 * overridden so that keyboard focus cycles among the panel's own controls.
 */
#include "app/help_panel.h"

#include "app/icons.h"
#include "app/services.h"
#include "app/theme.h"
#include "guidance/help_guide.h"
#include "guidance/ui/help_faq_tab.h"
#include "guidance/ui/help_flow_tab.h"
#include "guidance/ui/help_guide_tab.h"
#include "guidance/ui/help_history_tab.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace taktora {

namespace {

// Wraps a tab page so that it scrolls only vertically and is resized to the viewport width, which
// lets word-wrapped labels wrap.
QScrollArea* scrolled(QWidget* content, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("helpScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Only the controls inside take the focus, not the scroll area itself.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(content);
    return scroll;
}

// Plain text keeps markup in translated strings from being interpreted.
QLabel* plainLabel(QWidget* parent, const QString& objectName) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

HelpPanel::HelpPanel(ShellServices& services, QWidget* parent) : QWidget(parent), m_services(services) {
    setObjectName(QStringLiteral("helpPanel"));
    setAttribute(Qt::WA_StyledBackground, true);

    m_label = plainLabel(this, QStringLiteral("helpLabel"));
    m_headline = plainLabel(this, QStringLiteral("panelTitle"));
    m_tagline = plainLabel(this, QStringLiteral("muted"));
    m_close = new QToolButton(this);
    m_close->setObjectName(QStringLiteral("headerButton"));
    m_close->setIconSize(QSize(18, 18));
    m_close->setFocusPolicy(Qt::StrongFocus);
    connect(m_close, &QToolButton::clicked, this, &HelpPanel::closeRequested);

    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(m_label);
    titles->addWidget(m_headline);
    titles->addWidget(m_tagline);
    auto* top = new QHBoxLayout;
    top->addLayout(titles, 1);
    top->addWidget(m_close, 0, Qt::AlignTop);

    m_tabBar = new QWidget(this);
    m_tabBar->setObjectName(QStringLiteral("helpTabBar"));
    auto* tabLayout = new QHBoxLayout(m_tabBar);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    tabLayout->setSpacing(4);
    m_tabGroup = new QButtonGroup(this);
    // Button id i must equal stack index i and Tab value i; the loop runs once per m_tabs entry,
    // four times.
    for (int i = 0; i < int(m_tabs.size()); ++i) {
        auto* tab = new QPushButton(m_tabBar);
        tab->setObjectName(QStringLiteral("helpTab"));
        tab->setCheckable(true);
        m_tabGroup->addButton(tab, i);
        tabLayout->addWidget(tab, 1);
        m_tabs[i] = tab;
    }

    m_guide = new HelpGuideTab(services);
    m_faq = new HelpFaqTab(services);
    m_flow = new HelpFlowTab(services);
    m_history = new HelpHistoryTab(services);
    m_stack = new QStackedWidget(this);
    // Pages are added in Tab order, Guide to History, to match the button ids.
    for (QWidget* tab : std::initializer_list<QWidget*>{m_guide, m_faq, m_flow, m_history})
        m_stack->addWidget(scrolled(tab, m_stack));
    connect(m_tabGroup, &QButtonGroup::idClicked, this, [this](int id) { showTab(Tab(id)); });
    connect(m_guide, &HelpGuideTab::finished, this, &HelpPanel::closeRequested);
    connect(m_guide, &HelpGuideTab::reopenTutorialRequested, this, &HelpPanel::reopenTutorialRequested);

    // The legal pages are reached from here: every page has the help button.
    auto* legal = new QHBoxLayout;
    legal->setSpacing(8);
    // Indexed in step with m_legal, so the order privacy, terms must match the link texts set in
    // retranslate.
    static const char* const legalRoutes[] = {"/privacy", "/terms"};
    for (int i = 0; i < int(m_legal.size()); ++i) {
        auto* link = new QToolButton(this);
        link->setObjectName(QStringLiteral("linkButton"));
        link->setCursor(Qt::PointingHandCursor);
        const QString route = QLatin1String(legalRoutes[i]);
        connect(link, &QToolButton::clicked, this, [this, route] {
            // The panel is asked to close before navigating to the legal page.
            Q_EMIT closeRequested();
            m_services.navigate(route);
        });
        legal->addWidget(link);
        m_legal[i] = link;
    }
    legal->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 16, 16);
    layout->setSpacing(12);
    layout->addLayout(top);
    layout->addWidget(m_tabBar);
    layout->addWidget(m_stack, 1);
    layout->addLayout(legal);

    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, &HelpPanel::refreshIcons);
    // A domain change re-runs retranslate, which also refreshes every tab.
    connect(&services.events(), &ShellEvents::domainChanged, this, &HelpPanel::retranslate);
    refreshIcons();
    retranslate();
    showTab(Guide);
}

void HelpPanel::setRoute(const QString& path) {
    // The guide page is chosen by route, then the panel starts over on the Guide tab.
    m_guide->setPageKey(guidance::guidePageKey(path));
    reset();
}

void HelpPanel::reset() {
    m_guide->reset();
    m_faq->collapseAll();
    showTab(Guide);
}

HelpPanel::Tab HelpPanel::currentTab() const {
    // Valid only because the stack pages were added in Tab order.
    return Tab(m_stack->currentIndex());
}

void HelpPanel::showTab(Tab tab) {
    m_stack->setCurrentIndex(tab);
    m_tabs[tab]->setChecked(true);
    updateTitle();
}

void HelpPanel::updateTitle() {
    const Texts tr(m_services, QStringLiteral("help"));
    QString label;
    QString headline;
    QString tagline;
    switch (currentTab()) {
    case Guide:
        label = tr("panel.guide.label");
        // The Guide title comes from the current guide page, not from the catalog.
        headline = m_guide->page().headline;
        tagline = m_guide->page().tagline;
        break;
    case Faq:
    case Flow:
    case History: {
        // Indexed by Tab value; the empty first entry is never read, since Guide takes the other
        // case. E.g. Flow gives the key "panel.flow.headline".
        static const char* const groups[] = {"", "panel.faq.", "panel.flow.", "panel.history."};
        const QString group = QLatin1String(groups[currentTab()]);
        label = tr(group + QStringLiteral("label"));
        headline = tr(group + QStringLiteral("headline"));
        tagline = tr(group + QStringLiteral("tagline"));
        break;
    }
    }
    m_label->setText(label);
    m_headline->setText(headline);
    // An empty headline or tagline hides its label, so no blank gap is left.
    m_headline->setVisible(!headline.isEmpty());
    m_tagline->setText(tagline);
    m_tagline->setVisible(!tagline.isEmpty());
    // E.g. label "Guide" and headline "Start" give "Guide: Start"; with no headline the name is
    // just the label.
    setAccessibleName(headline.isEmpty() ? label : label + QStringLiteral(": ") + headline);
    setAccessibleDescription(tagline);
}

void HelpPanel::retranslate() {
    const Texts tr(m_services, QStringLiteral("help"));
    const QString close = tr("panel.close");
    m_close->setAccessibleName(close);
    m_close->setToolTip(close);
    static const char* const keys[] = {"panel.tabs.guide", "panel.tabs.faq", "panel.tabs.flow",
                                       "panel.tabs.history"};
    for (int i = 0; i < int(m_tabs.size()); ++i) {
        m_tabs[i]->setText(tr(keys[i]));
        m_tabs[i]->setAccessibleName(m_tabs[i]->text());
    }
    m_tabBar->setAccessibleName(tr("panel.tabsLabel"));
    const Texts common(m_services, QStringLiteral("common"));
    m_legal[0]->setText(common("privacy.title"));
    m_legal[1]->setText(common("terms.title"));
    for (QToolButton* link : m_legal)
        link->setAccessibleName(link->text());
    // Each tab refreshes its own text first, and updateTitle comes last, so the title reads the
    // refreshed guide page.
    m_guide->refresh();
    m_faq->refresh();
    m_flow->refresh();
    m_history->refresh();
    updateTitle();
}

void HelpPanel::setBottomSheet(bool bottom) {
    // Repolishing is skipped when the value is unchanged; unpolish and polish make style sheet
    // rules that depend on the "sheet" property apply.
    if (property("sheet").toBool() == bottom)
        return;
    setProperty("sheet", bottom);
    style()->unpolish(this);
    style()->polish(this);
}

void HelpPanel::focusFirst() {
    const QList<QWidget*> chain = focusChain();
    if (!chain.isEmpty())
        chain.first()->setFocus(Qt::TabFocusReason);
}

QList<QWidget*> HelpPanel::focusChain() const {
    // The panel's controls in keyboard order: the order of the window's focus chain.
    QList<QWidget*> chain;
    QWidget* w = const_cast<HelpPanel*>(this);
    // Walks the window's focus ring once, from the panel until it comes back to the panel or
    // reaches null. It keeps only descendants that Tab can reach, that are visible within the
    // panel and enabled, and each only once.
    for (QWidget* next = w->nextInFocusChain(); next && next != w; next = next->nextInFocusChain()) {
        if (!isAncestorOf(next))
            continue;
        if ((next->focusPolicy() & Qt::TabFocus) && next->isVisibleTo(w) && next->isEnabled() &&
            !chain.contains(next))
            chain << next;
    }
    return chain;
}

bool HelpPanel::focusNextPrevChild(bool next) {
    const QList<QWidget*> chain = focusChain();
    // Returning true even with nothing to focus keeps Tab from leaving the panel.
    if (chain.isEmpty())
        return true;
    // E.g. with four controls and focus on the last, Tab gives (3 + 1 + 4) % 4 = 0, the first;
    // Shift+Tab from the first gives (0 - 1 + 4) % 4 = 3. Focus outside the chain goes to the
    // first or the last control.
    const int at = chain.indexOf(QApplication::focusWidget());
    const int n = int(chain.size());
    const int to = at < 0 ? (next ? 0 : n - 1) : (at + (next ? 1 : -1) + n) % n;
    chain[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void HelpPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        Q_EMIT closeRequested();
    else
        QWidget::keyPressEvent(event);
}

void HelpPanel::refreshIcons() {
    m_close->setIcon(icons::icon(QStringLiteral("close"), theme::colors().textMuted, {}, 18));
}

} // namespace taktora

/*
 * Builds the calculator page and keeps it in step with the screen controller it owns. The
 * constructor lays out the header, hidden scenario and recording panels, a four-entry tab bar, the
 * demo banner and the four tabs in one centred scrolling column, then wires the controller:
 * changed drives sync, tabChanged drives showTab, and failed shows an error toast. Tab clicks go
 * to the controller, which answers with tabChanged; showTab blocks the bar's signals while
 * mirroring the choice, so the round trip ends there. retranslate refreshes every text and then
 * syncs, and sync redraws the header and only the visible tab.
 */
#include "calculator/ui/calculator_page.h"

#include "app/breakpoints.h"
#include "app/dialogs.h"
#include "app/flow_layout.h"
#include "app/services.h"
#include "calculator/ui/invest_tab.h"
#include "calculator/ui/overview_tab.h"
#include "calculator/ui/recording_picker.h"
#include "calculator/ui/scenario_panel.h"
#include "calculator/ui/side_tab.h"
#include "calculator/ui/step_times_block.h"
#include "i18n/catalog.h"
#include "recording/ui/session_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace taktora::calc {

namespace {
const QString kNs = QStringLiteral("calculator");
constexpr int kContentMaxWidth = 1100;
} // namespace

// Anything non-numeric, zero or negative maps to 0, e.g. "42" gives 42 while "abc" or "-3" give 0.
Id CalculatorPage::parseSessionId(const QString& text) {
    bool ok = false;
    const Id id = text.toLongLong(&ok);
    return ok && id > 0 ? id : 0;
}

CalculatorPage::CalculatorPage(ShellServices& services, Database& db, QWidget* parent)
    : QWidget(parent), m_services(services),
      m_screen(std::make_unique<CalcScreen>(db, services.preferences())) {
    setObjectName(QStringLiteral("calculatorPage"));
    const CentredColumn column = centredColumn(this, QStringLiteral("calculatorContent"), kContentMaxWidth);
    auto* pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(column.scroll);
    QVBoxLayout* layout = column.layout;
    layout->setContentsMargins(20, 18, 20, 28);
    layout->setSpacing(14);
    layout->addWidget(buildHeader());
    // Both panels start hidden and are opened from the header through toggleScenarios and
    // togglePicker.
    m_scenarioPanel = new ScenarioPanel(services, *m_screen, column.content);
    m_scenarioPanel->hide();
    layout->addWidget(m_scenarioPanel);
    m_picker = new RecordingPicker(services, *m_screen, column.content);
    m_picker->hide();
    layout->addWidget(m_picker);
    m_tabs = new QTabBar(column.content);
    m_tabs->setObjectName(QStringLiteral("calcTabs"));
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(false);
    // Four tabs in CalcTab order: a bar index is cast straight to CalcTab and back, so this order
    // must match the enum. Their texts are set in retranslate.
    for (int i = 0; i < 4; ++i)
        m_tabs->addTab(QString());
    layout->addWidget(m_tabs);
    layout->addWidget(buildBanner());
    m_overview = new OverviewTab(services, *m_screen, column.content);
    m_ist = new SideTab(services, *m_screen, Side::Ist, column.content);
    m_ziel = new SideTab(services, *m_screen, Side::Ziel, column.content);
    m_invest = new InvestTab(services, *m_screen, column.content);
    // The step-times block is parented to the Ist tab and handed to it, not added to the page
    // layout.
    m_stepTimes = new StepTimesBlock(services, *m_screen, m_ist);
    m_ist->setAssemblyBlock(m_stepTimes);
    for (QWidget* tab : std::initializer_list<QWidget*>{m_overview, m_ist, m_ziel, m_invest})
        layout->addWidget(tab);
    layout->addStretch(1);

    // The bar does not switch views itself; the controller decides and announces the result
    // through tabChanged.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) { m_screen->setTab(CalcTab(index)); });
    connect(m_screen.get(), &CalcScreen::tabChanged, this, &CalculatorPage::showTab);
    connect(m_screen.get(), &CalcScreen::changed, this, &CalculatorPage::sync);
    connect(m_screen.get(), &CalcScreen::failed, this,
            [this](const QString& message) { m_services.toast(message, ToastKind::Error); });
    connect(m_scenarioPanel, &ScenarioPanel::loaded, this, [this] {
        m_scenarioPanel->hide();
        syncHeader();
    });
    connect(m_picker, &RecordingPicker::chosen, this, [this] { m_picker->hide(); });
    connect(&i18n::Catalog::instance(), &i18n::Catalog::languageChanged, this, &CalculatorPage::retranslate);
    connect(&services.events(), &ShellEvents::domainChanged, this, &CalculatorPage::retranslate);
    // retranslate fills every label and syncs before showTab sets which tab is visible for the
    // controller's current tab.
    retranslate();
    showTab(m_screen->tab());
}

CalculatorPage::~CalculatorPage() {
    // A field losing focus while the page goes would still hand its text to
    // the screen controller: silence the widgets, then remove them first.
    for (QObject* child : findChildren<QObject*>())
        child->blockSignals(true);
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

QWidget* CalculatorPage::buildHeader() {
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("calcHeader"));
    auto* row = new FlowLayout(header, 10, 8);
    row->setContentsMargins(0, 0, 0, 0);
    m_title = textLabel(header, "title", false);
    m_chip = new QToolButton(header);
    m_chip->setObjectName(QStringLiteral("linkChip"));
    // InstantPopup opens the chip's menu on any click; the entries are rebuilt on every
    // syncHeader.
    m_chip->setPopupMode(QToolButton::InstantPopup);
    m_chip->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_chipMenu = new QMenu(m_chip);
    m_chip->setMenu(m_chipMenu);
    m_linkButton = new QPushButton(header);
    m_linkButton->setObjectName(QStringLiteral("linkRecording"));
    m_scenarios = new QPushButton(header);
    m_scenarios->setObjectName(QStringLiteral("scenariosButton"));
    m_scenarios->setCheckable(true);
    m_reset = new QPushButton(header);
    m_reset->setObjectName(QStringLiteral("calcReset"));
    row->addWidget(m_title);
    row->addWidget(m_chip);
    row->addWidget(m_linkButton);
    row->addWidget(m_scenarios);
    row->addWidget(m_reset);
    connect(m_linkButton, &QPushButton::clicked, this, &CalculatorPage::togglePicker);
    connect(m_scenarios, &QPushButton::clicked, this, &CalculatorPage::toggleScenarios);
    connect(m_reset, &QPushButton::clicked, this, &CalculatorPage::askReset);
    return header;
}

QWidget* CalculatorPage::buildBanner() {
    m_banner = new QFrame(this);
    m_banner->setObjectName(QStringLiteral("calcDemoBanner"));
    auto* row = new QHBoxLayout(m_banner);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(0);
    // One label, so the link sits in the sentence like a word.
    m_bannerText = textLabel(m_banner, "warning", false);
    m_bannerText->setObjectName(QStringLiteral("calcDemoText"));
    m_bannerText->setTextFormat(Qt::RichText);
    m_bannerText->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_bannerText->setFocusPolicy(Qt::TabFocus);
    row->addWidget(m_bannerText, 1);
    // The href is not inspected, so any activated link in the banner resets the controller.
    connect(m_bannerText, &QLabel::linkActivated, this, [this] { m_screen->reset(); });
    return m_banner;
}

void CalculatorPage::retranslate() {
    const Texts tr(m_services, kNs);
    m_title->setText(tr("calc.pageTitle"));
    m_linkButton->setText(tr("calc.linkSession"));
    m_scenarios->setText(tr("calc.scenarios"));
    m_reset->setText(tr("calc.reset"));
    const char* tabs[] = {"calc.tabs.overview", "calc.tabs.ist", "calc.tabs.ziel", "calc.tabs.invest"};
    for (int i = 0; i < 4; ++i) {
        m_tabs->setTabText(i, tr(tabs[i]));
        m_tabs->setAccessibleTabName(i, tr(tabs[i]));
    }
    m_tabs->setAccessibleName(tr("calc.pageTitle"));
    const QString preview = tr("calc.demoPreview");
    const QString reset = tr("calc.demoReset");
    // Translated texts are HTML-escaped because the label renders rich text; the accessible name
    // set next uses the plain texts.
    m_bannerText->setText(preview.toHtmlEscaped() + QStringLiteral(" <a href=\"reset\">") +
                          reset.toHtmlEscaped() + QStringLiteral("</a>."));
    m_bannerText->setAccessibleName(preview + QLatin1Char(' ') + reset + QLatin1Char('.'));
    for (QWidget* w : std::initializer_list<QWidget*>{m_linkButton, m_scenarios, m_reset})
        w->setAccessibleName(static_cast<QPushButton*>(w)->text());
    m_scenarioPanel->retranslate();
    m_picker->retranslate();
    m_overview->retranslate();
    m_ist->retranslate();
    m_stepTimes->retranslate();
    m_ziel->retranslate();
    m_invest->retranslate();
    // sync rebuilds the chip menu, whose entries carry translated texts.
    sync();
}

void CalculatorPage::syncHeader() {
    const Texts tr(m_services, kNs);
    const LinkChip chip = m_screen->linkChip();
    m_chip->setVisible(chip.linked);
    m_linkButton->setVisible(!chip.linked);
    if (chip.linked) {
        m_chip->setText(chip.processName);
        m_chip->setAccessibleName(chip.processName);
        // clear deletes the previous actions and their connections, so each sync leaves one set of
        // entries; the first entry is a disabled title.
        m_chipMenu->clear();
        m_chipMenu->addAction(chip.menuTitle)->setEnabled(false);
        connect(m_chipMenu->addAction(tr("calc.switchSession")), &QAction::triggered, this,
                &CalculatorPage::togglePicker);
        connect(m_chipMenu->addAction(tr("calc.unlinkSession")), &QAction::triggered, this,
                [this] { m_screen->unlink(); });
    }
    // isVisibleTo(this) reads the panel's visibility relative to the page, so the check state
    // stays right even while the page itself is hidden.
    m_scenarios->setChecked(m_scenarioPanel->isVisibleTo(this));
    m_scenarios->setProperty("busy", m_screen->busy());
}

void CalculatorPage::sync() {
    syncHeader();
    // The banner shows only while the controller holds demo data.
    m_banner->setVisible(m_screen->isDemo());
    // Only the tab on screen is drawn; the others catch up when shown.
    switch (m_screen->tab()) {
    case CalcTab::Overview:
        m_overview->sync();
        break;
    case CalcTab::Ist:
        m_ist->sync();
        break;
    case CalcTab::Ziel:
        m_ziel->sync();
        break;
    case CalcTab::Invest:
        m_invest->sync();
        break;
    }
}

void CalculatorPage::showTab(CalcTab tab) {
    // Blocking stops setCurrentIndex from firing currentChanged back into the controller, which
    // would otherwise send the tab round again.
    const QSignalBlocker block(m_tabs);
    m_tabs->setCurrentIndex(int(tab));
    m_overview->setVisible(tab == CalcTab::Overview);
    m_ist->setVisible(tab == CalcTab::Ist);
    m_ziel->setVisible(tab == CalcTab::Ziel);
    m_invest->setVisible(tab == CalcTab::Invest);
    sync();
}

void CalculatorPage::toggleScenarios() {
    // Scenarios are refreshed only on opening; closing just hides the panel.
    const bool open = !m_scenarioPanel->isVisibleTo(this);
    if (open)
        m_screen->refreshScenarios();
    m_scenarioPanel->setVisible(open);
    syncHeader();
}

void CalculatorPage::togglePicker() {
    const bool open = !m_picker->isVisibleTo(this);
    // The picker is brought up to date only when opening, before it becomes visible.
    if (open)
        m_picker->sync();
    m_picker->setVisible(open);
}

void CalculatorPage::askReset() {
    const Texts tr(m_services, kNs);
    const Texts common(m_services, QStringLiteral("common"));
    // The controller is reset only from the confirm callback, so cancelling leaves the state
    // untouched.
    dialogs::confirm(
        this,
        {tr("calc.pageTitle"), tr("calc.confirmReset"), tr("calc.reset"), common("actions.cancel"), true},
        this, [this] { m_screen->reset(); });
}

void CalculatorPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Below kNarrowWidth the overview switches to its narrow layout and the banner wraps; every
    // resize applies both again.
    const bool narrow = event->size().width() < kNarrowWidth;
    m_overview->setNarrow(narrow);
    m_bannerText->setWordWrap(narrow);
}

} // namespace taktora::calc

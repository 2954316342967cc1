#include "../coaching_ui/coaching_ui_fixture.h"
#include "calculator/calc_fields.h"
#include "calculator/ui/invest_tab.h"
#include "calculator/ui/overview_tab.h"
#include "calculator/ui/side_tab.h"
#include "calculator_ui_fixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTabBar>

namespace taktora::test {
namespace {

using calc::CalcTab;
using calc::SideField;

QString fieldName(SideField f) {
    return QStringLiteral("field_%1").arg(int(f));
}

QLineEdit* field(QWidget& tab, SideField f) {
    return tab.findChild<QLineEdit*>(fieldName(f));
}

TEST_F(CalculatorUiTest, DemoStateCurrentTabShowsThePreview) {
    auto page = makePage();
    page->screen().setTab(CalcTab::Ist);
    settle();
    QWidget& ist = *page->sideTab(calc::Side::Ist);
    EXPECT_EQ(text(ist, "previewValue0"), QStringLiteral("270.0 sec"));
    EXPECT_EQ(text(ist, "previewValue1"), QStringLiteral("71.7 %"));
    EXPECT_EQ(text(ist, "previewValue2"), QStringLiteral("109s"));
    EXPECT_EQ(text(ist, "savingsAmount"), QStringLiteral("— €/a"));
    EXPECT_EQ(text(ist, "savingsNote"),
              QStringLiteral("Calculated when measurement data is available (min. 2 cycles)"));
    // The demo state shows its values, dashed.
    EXPECT_EQ(field(ist, SideField::DemandPerDay)->text(), QStringLiteral("100"));
    EXPECT_TRUE(field(ist, SideField::DemandPerDay)->property("demo").toBool());
    auto* banner = child<QWidget>(*page, "calcDemoBanner");
    EXPECT_TRUE(banner->isVisible());
}

// Zero shows as an empty field with the demo default as placeholder; a
// stored share above 100 is marked; Enter commits a typed value.
TEST_F(CalculatorUiTest, NumberFieldDisplayRules) {
    calc::CalcState s = calc::emptyState();
    s.ist.stoerungsanteilPct = 120;
    storeState(s);
    auto page = makePage();
    page->screen().setTab(CalcTab::Ist);
    settle();
    QWidget& ist = *page->sideTab(calc::Side::Ist);
    QLineEdit* demand = field(ist, SideField::DemandPerDay);
    EXPECT_EQ(demand->text(), QString());
    EXPECT_EQ(demand->placeholderText(), QStringLiteral("100"));
    EXPECT_FALSE(demand->property("demo").toBool());
    EXPECT_TRUE(field(ist, SideField::DisruptionRate)->property("invalid").toBool());
    EXPECT_FALSE(field(ist, SideField::SetupRate)->property("invalid").toBool());

    typeInto(field(ist, SideField::DisruptionRate), QStringLiteral("150"));
    EXPECT_EQ(page->screen().state().ist.stoerungsanteilPct, 100);
    EXPECT_EQ(field(ist, SideField::DisruptionRate)->text(), QStringLiteral("100"));
    EXPECT_FALSE(field(ist, SideField::DisruptionRate)->property("invalid").toBool());

    typeInto(field(ist, SideField::GrossWorktime), QStringLiteral("7,5"));
    EXPECT_EQ(page->screen().state().ist.bruttoArbeitszeitMin, 7.5);
    EXPECT_EQ(field(ist, SideField::GrossWorktime)->text(), QStringLiteral("7.5"));
    typeInto(field(ist, SideField::Breaks), QStringLiteral("-4"));
    EXPECT_EQ(field(ist, SideField::Breaks)->text(), QString());
}

TEST_F(CalculatorUiTest, TypingIntoTheDemoStartsFromZeros) {
    auto page = makePage();
    page->screen().setTab(CalcTab::Ziel);
    settle();
    QWidget& ziel = *page->sideTab(calc::Side::Ziel);
    typeInto(field(ziel, SideField::DemandPerDay), QStringLiteral("5"));
    calc::CalcState expected = calc::emptyState();
    expected.ziel.bedarfProTag = 5;
    EXPECT_EQ(page->screen().state(), expected);
    EXPECT_EQ(field(ziel, SideField::MaPerShift)->text(), QString());
    EXPECT_FALSE(child<QWidget>(*page, "calcDemoBanner")->isVisible());
}

// Every input of a side is reached with Tab, top to bottom.
TEST_F(CalculatorUiTest, TabWalksTheInputsInOrder) {
    auto page = makePage();
    page->screen().setTab(CalcTab::Ist);
    settle();
    QWidget& ist = *page->sideTab(calc::Side::Ist);
    const SideField order[] = {SideField::MaPerShift, SideField::ShiftsPerDay, SideField::WorkdaysPerYear};
    QLineEdit* first = field(ist, order[0]);
    first->setFocus();
    QStringList visited;
    QWidget* w = first;
    for (int i = 0; i < 16 && w; ++i) {
        visited << w->objectName();
        w = w->nextInFocusChain();
        while (w && (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible()))
            w = w->nextInFocusChain();
    }
    const QStringList expected{fieldName(SideField::MaPerShift),
                               fieldName(SideField::ShiftsPerDay),
                               fieldName(SideField::WorkdaysPerYear),
                               QStringLiteral("cost_0"),
                               QStringLiteral("cost_1"),
                               QStringLiteral("cost_2"),
                               fieldName(SideField::DemandPerDay),
                               fieldName(SideField::GrossWorktime),
                               fieldName(SideField::Breaks),
                               fieldName(SideField::DisruptionRate),
                               fieldName(SideField::SetupRate),
                               fieldName(SideField::ScrapRate),
                               QStringLiteral("setupTime"),
                               QStringLiteral("scrapPieces"),
                               fieldName(SideField::Nwzz)};
    EXPECT_EQ(visited.mid(0, expected.size()), expected);
}

TEST_F(CalculatorUiTest, ResetAsksAndCancelKeepsTheInputs) {
    auto page = makePage();
    page->screen().typeField(calc::Side::Ist, SideField::DemandPerDay, QStringLiteral("77"));
    dialogs::TestAnswers answers;
    answers.answer(false).answer(true);
    auto* reset = child<QPushButton>(*page, "calcReset");
    reset->click();
    EXPECT_EQ(page->screen().state().ist.bedarfProTag, 77);
    reset->click();
    EXPECT_TRUE(page->screen().isDemo());
    ASSERT_EQ(answers.count(), 2);
    EXPECT_EQ(answers.asked()[0].text, QStringLiteral("Reset all inputs?"));
}

TEST_F(CalculatorUiTest, FailedScenarioSaveShowsAnErrorToast) {
    auto page = makePage();
    child<QPushButton>(*page, "scenariosButton")->click();
    settle();
    store.db->failWriteAfter(1);
    auto* name = child<QLineEdit>(*page, "scenarioName");
    name->setText(QStringLiteral("Variante A"));
    child<QPushButton>(*page, "scenarioSave")->click();
    store.db->failWriteAfter(0);
    const auto toasts = toastTexts();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_TRUE(toasts[0].startsWith(QStringLiteral("The scenario could not be saved")));
    EXPECT_EQ(name->text(), QStringLiteral("Variante A")); // kept for another try
    EXPECT_TRUE(page->screen().isDemo());
}

TEST_F(CalculatorUiTest, InvestmentTabResult) {
    calc::CalcState s = calc::demoState();
    s.investments = {{QStringLiteral("Vorrichtung"), 4500, {}}};
    storeState(s);
    auto page = makePage();
    page->screen().setTab(CalcTab::Invest);
    settle();
    QWidget& invest = *page->investTab();
    EXPECT_EQ(text(invest, "investResult0"), QStringLiteral("4.500 EUR"));
    EXPECT_EQ(text(invest, "investResult3"), QStringLiteral("1456%"));
    EXPECT_EQ(invest.findChild<QLabel*>(QStringLiteral("investResult3"))->property("role").toString(),
              QStringLiteral("success"));
    typeInto(invest.findChild<QLineEdit*>(QStringLiteral("investAmount0")), QStringLiteral("-500"));
    EXPECT_EQ(page->screen().state().investments[0].betrag, -500);
}

TEST_F(CalculatorUiTest, OverviewShowsDemoFiguresAndFollowsTheDomain) {
    auto page = makePage();
    QWidget& overview = *page->overview();
    EXPECT_EQ(text(overview, "disruptionValue"), QStringLiteral("13.0 %"));
    EXPECT_EQ(text(overview, "tileValue0"), QStringLiteral("70.000 €"));
    EXPECT_EQ(text(overview, "tileValue1"), QStringLiteral("15.407 €/a"));
    services.setDomain(WorkDomain::Administration);
    settle();
    page->screen().setTab(CalcTab::Ist);
    settle();
    auto* label = page->sideTab(calc::Side::Ist)->findChild<QLineEdit*>(fieldName(SideField::DemandPerDay));
    EXPECT_EQ(label->accessibleName(), QStringLiteral("Tasks / Day (tasks)"));
}

} // namespace
} // namespace taktora::test

namespace taktora::test {
namespace {

// Every control on every tab carries a name for assistive technology, and no
// catalog key shows as text, in both domains.
TEST_F(CalculatorUiTest, EveryControlIsNamed) {
    for (WorkDomain domain : {WorkDomain::Production, WorkDomain::Administration}) {
        services.setDomain(domain);
        auto page = makePage();
        page->screen().addInvestment();
        child<QPushButton>(*page, "scenariosButton")->click();
        child<QPushButton>(*page, "linkRecording")->click();
        for (CalcTab tab : {CalcTab::Overview, CalcTab::Ist, CalcTab::Ziel, CalcTab::Invest}) {
            page->screen().setTab(tab);
            settle();
            EXPECT_TRUE(namingProblems(*page).isEmpty())
                << int(tab) << " " << int(domain) << ": "
                << namingProblems(*page).join(QStringLiteral("; ")).toStdString();
        }
    }
}

} // namespace
} // namespace taktora::test

#include "app/page_registry.h"
#include "app/startup.h"

namespace taktora::test {
namespace {

// "/calculator?sessionId=n" links recording n once and drops the parameter.
TEST_F(CalculatorUiTest, RouteParameterLinksTheRecording) {
    Database& db = startup::database();
    const Id session =
        createSession(db, NewSession{QStringLiteral("Route"), QStringLiteral("2026-03-04"), {}, {}});
    PageRegistry registry;
    startup::registerPages(registry);
    const PageRegistry::Entry* entry = registry.find(QStringLiteral("/calculator"));
    ASSERT_TRUE(entry);
    router.navigate(QStringLiteral("/calculator?sessionId=%1").arg(session));
    const PageContext context{
        services, QStringLiteral("/calculator"), QStringLiteral("/calculator"), {}, router.current().query};
    std::unique_ptr<QWidget> widget(entry->factory(context, nullptr));
    auto* page = qobject_cast<calc::CalculatorPage*>(widget.get());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->screen().state().linkedSessionId, session);
    settle();
    EXPECT_EQ(router.current().toString(), QStringLiteral("/calculator"));
    EXPECT_EQ(router.historySize(), 2); // the entry was replaced, not added
    page->screen().unlink();
    widget.reset();
    deleteSession(db, session); // the run database outlives the test
}

} // namespace
} // namespace taktora::test

#include "session_fixture.h"

#include "session/ui/session_card.h"
#include "session/ui/session_form.h"
#include "session/ui/session_list_page.h"
#include "session/session_search.h"
#include "session/ui/target_hint_dialog.h"
#include "store/queries.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace taktora {
namespace {

class HomeScreen : public test::SessionUiTest {
protected:
    SessionListPage& open() {
        page = std::make_unique<SessionListPage>(services, *store.db);
        page->resize(1000, 800);
        page->show();
        return *page;
    }
    void addReflection(Id sessionId = 0) {
        Json r{{"date", "2026-03-04"}, {"targetState", "Under 60 s"}, {"createdAt", 1}};
        if (sessionId)
            r["sessionId"] = sessionId;
        store.db->insert("reflections", r);
    }
    bool shown(QWidget* w) const { return w && w->isVisibleTo(page.get()); }
    QStringList cardNames() const {
        QStringList names;
        for (SessionCard* c : page->cards())
            names << c->accessibleName();
        return names;
    }
    std::unique_ptr<SessionListPage> page;
};

TEST_F(HomeScreen, EmptyStateOffersOnboarding) {
    int onboarding = 0;
    services.setOnboardingHandler([&] { ++onboarding; });
    open();
    EXPECT_TRUE(shown(page->emptyState()));
    EXPECT_TRUE(shown(page->listEmpty()));
    EXPECT_FALSE(shown(page->searchEdit()));
    EXPECT_TRUE(shown(page->targetBanner())) << "no reflection yet";
    EXPECT_EQ(page->getStartedButton()->text(), QStringLiteral("Get started"));
    QTest::mouseClick(page->getStartedButton(), Qt::LeftButton);
    EXPECT_EQ(onboarding, 1);

    addSession(QStringLiteral("Assembly"));
    addReflection();
    settle();
    EXPECT_FALSE(shown(page->emptyState()));
    EXPECT_FALSE(shown(page->listEmpty()));
    EXPECT_FALSE(shown(page->targetBanner()));
    EXPECT_EQ(cardNames(), QStringList{QStringLiteral("Assembly")});
}

TEST_F(HomeScreen, CreateThroughTheFormNeedsAProcessName) {
    addReflection();
    open();
    page->pressNew();
    SessionForm* form = page->form();
    ASSERT_NE(form, nullptr) << "with a reflection the form opens directly";
    EXPECT_EQ(page->newButton()->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(form->submitButton()->text(), QStringLiteral("Start recording"));
    EXPECT_EQ(form->dateEdit()->date().toString(Qt::ISODate), SessionForm::todayUtc());

    QTest::keyClicks(form->processEdit(), QStringLiteral("   "));
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    EXPECT_TRUE(form->errorLabel()->isVisibleTo(form));
    EXPECT_EQ(form->errorLabel()->text(), QStringLiteral("Process name is required."));
    EXPECT_EQ(store.db->count("sessions"), 0);

    QTest::keyClicks(form->processEdit(), QStringLiteral("Assembly <b>Part</b> A"));
    EXPECT_FALSE(form->errorLabel()->isVisibleTo(form)) << "the message goes once the field changes";
    QTest::keyClicks(form->employeeEdit(), QStringLiteral("Anna"));
    QTest::keyClicks(form->coachEdit(), QStringLiteral("Ben"));
    QTest::keyClick(form->processEdit(), Qt::Key_Return);

    const auto sessions = readSessions(*store.db);
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].prozess, QStringLiteral("Assembly Part A"));
    EXPECT_EQ(sessions[0].mitarbeiter, QStringLiteral("Anna"));
    EXPECT_EQ(sessions[0].coach, QStringLiteral("Ben"));
    EXPECT_EQ(sessions[0].aufnahmedatum, SessionForm::todayUtc());
    EXPECT_EQ(router.current().path, QStringLiteral("/session/%1").arg(sessions[0].id));
}

TEST_F(HomeScreen, NewWithoutReflectionAsksAboutTheTargetCondition) {
    open();
    page->pressNew();
    ASSERT_NE(page->targetDialog(), nullptr);
    EXPECT_EQ(page->form(), nullptr);
    EXPECT_EQ(page->targetDialog()->titleLabel()->text(), QStringLiteral("Target condition defined?"));
    QTest::mouseClick(page->targetDialog()->proceedButton(), Qt::LeftButton);
    settle();
    EXPECT_NE(page->form(), nullptr);
    EXPECT_EQ(page->targetDialog(), nullptr);

    page->pressNew(); // "Cancel" closes the form
    EXPECT_EQ(page->form(), nullptr);
    page->pressNew();
    ASSERT_NE(page->targetDialog(), nullptr);
    QTest::keyClick(page->targetDialog(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(page->targetDialog(), nullptr) << "Escape closes the dialog";
    EXPECT_EQ(page->form(), nullptr);

    page->pressNew();
    QTest::mouseClick(page->targetDialog()->defineFirstButton(), Qt::LeftButton);
    EXPECT_EQ(router.current().path, QStringLiteral("/coaching"));
}

TEST_F(HomeScreen, SearchAppearsFromFourSessionsAndFilters) {
    addSession(QStringLiteral("Assembly A"), QStringLiteral("2026-01-10"), QStringLiteral("Anna"));
    addSession(QStringLiteral("Packing"), QStringLiteral("2026-02-11"), {}, QStringLiteral("Berta"));
    addSession(QStringLiteral("Welding"), QStringLiteral("2026-02-20"));
    open();
    EXPECT_FALSE(shown(page->searchEdit())) << "three sessions: no search";
    addSession(QStringLiteral("Assembly B"), QStringLiteral("2026-03-01"));
    settle();
    ASSERT_TRUE(shown(page->searchEdit()));
    EXPECT_EQ(page->cards().size(), 4u);

    QTest::keyClicks(page->searchEdit(), QStringLiteral("ASSEMBLY"));
    EXPECT_EQ(cardNames(), (QStringList{QStringLiteral("Assembly B"), QStringLiteral("Assembly A")}))
        << "newest first";
    page->searchEdit()->setText(QStringLiteral("2026-02"));
    EXPECT_EQ(cardNames(), (QStringList{QStringLiteral("Welding"), QStringLiteral("Packing")}));
    page->searchEdit()->setText(QStringLiteral("nothing like it"));
    EXPECT_TRUE(page->cards().empty());
    EXPECT_TRUE(shown(page->listEmpty()));
    EXPECT_FALSE(shown(page->emptyState())) << "sessions exist, only none passes";
}

struct SearchCase {
    const char* search;
    bool passes;
};

class SessionSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SessionSearch, ProcessEmployeeCoachOrDate) {
    Session s;
    s.prozess = QStringLiteral("Montage Ventil");
    s.mitarbeiter = QStringLiteral("Jörg");
    s.coach = QStringLiteral("Coach Kim");
    s.aufnahmedatum = QStringLiteral("2026-02-25");
    EXPECT_EQ(sessionMatchesSearch(s, QString::fromUtf8(GetParam().search)), GetParam().passes) << GetParam().search;
}

INSTANTIATE_TEST_SUITE_P(Table, SessionSearch,
                         ::testing::Values(SearchCase{"", true}, SearchCase{"   ", true}, SearchCase{"ventil", true},
                                           SearchCase{"JÖRG", true}, SearchCase{"kim", true},
                                           SearchCase{"2026-02", true}, SearchCase{"2026-03", false},
                                           SearchCase{" ventil", true}, SearchCase{"ventil ", false},
                                           SearchCase{"Schweißen", false}));

TEST_F(HomeScreen, RenameOnTheCard) {
    const Id id = addSession(QStringLiteral("Assembly"));
    open();
    ASSERT_EQ(page->cards().size(), 1u);
    SessionCard* card = page->cards().front();
    EXPECT_EQ(card->renameButton()->accessibleName(), QStringLiteral("Rename \"Assembly\""));
    EXPECT_EQ(card->deleteButton()->accessibleName(), QStringLiteral("Delete \"Assembly\""));

    QTest::mouseClick(card->renameButton(), Qt::LeftButton);
    ASSERT_TRUE(card->isRenaming());
    EXPECT_EQ(card->renameEdit()->text(), QStringLiteral("Assembly"));
    EXPECT_EQ(card->renameEdit()->accessibleName(), QStringLiteral("Rename recording"));
    card->renameEdit()->setText(QStringLiteral("   "));
    QTest::keyClick(card->renameEdit(), Qt::Key_Return);
    EXPECT_FALSE(card->isRenaming());
    EXPECT_EQ(readSession(*store.db, id)->prozess, QStringLiteral("Assembly")) << "blanks leave the name";

    card->startRename();
    card->renameEdit()->setText(QStringLiteral("Packing"));
    QTest::keyClick(card->renameEdit(), Qt::Key_Escape);
    EXPECT_FALSE(card->isRenaming());
    EXPECT_EQ(readSession(*store.db, id)->prozess, QStringLiteral("Assembly")) << "Escape goes back";

    card->startRename();
    card->renameEdit()->setText(QStringLiteral("  Packing  "));
    QTest::keyClick(card->renameEdit(), Qt::Key_Return);
    EXPECT_EQ(readSession(*store.db, id)->prozess, QStringLiteral("Packing"));
    settle();
    EXPECT_EQ(cardNames(), QStringList{QStringLiteral("Packing")});
}

TEST_F(HomeScreen, DeleteAsksFirst) {
    addSession(QStringLiteral("Keep"));
    const Id id = addSession(QStringLiteral("Remove"));
    open();
    SessionCard* card = page->cards().front();
    ASSERT_EQ(card->sessionId(), id);

    answerNextMessageBox(QStringLiteral("Cancel"));
    QTest::mouseClick(card->deleteButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(store.db->count("sessions"), 2);

    answerNextMessageBox(QStringLiteral("Delete"));
    QTest::mouseClick(page->cards().front()->deleteButton(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(readSession(*store.db, id).has_value());
    EXPECT_EQ(cardNames(), QStringList{QStringLiteral("Keep")});
}

TEST_F(HomeScreen, ClickingACardOpensItsPage) {
    const Id id = addSession(QStringLiteral("Assembly"));
    open();
    QTest::mouseClick(page->cards().front(), Qt::LeftButton, {}, QPoint(30, 20));
    EXPECT_EQ(router.current().path, QStringLiteral("/session/%1").arg(id));
}

} // namespace
} // namespace taktora

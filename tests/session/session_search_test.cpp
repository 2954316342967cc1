#include "session/session_search.h"

#include <gtest/gtest.h>

namespace taktora {
namespace {

struct SearchCase {
    const char* search;
    bool passes;
};

class SessionSearchTable : public ::testing::TestWithParam<SearchCase> {};

// One session, searched for as users type: any case, with or without accents
// and "ß", the date only as written.
TEST_P(SessionSearchTable, ProcessEmployeeCoachOrDate) {
    Session s;
    s.prozess = QStringLiteral("Montage Ventil Süd");
    s.mitarbeiter = QStringLiteral("Jörg Straße");
    s.coach = QStringLiteral("Coach Kim");
    s.aufnahmedatum = QStringLiteral("2026-02-25");
    const QString search = QString::fromUtf8(GetParam().search);
    EXPECT_EQ(SessionSearch(search).matches(s), GetParam().passes) << GetParam().search;
    EXPECT_EQ(SessionSearch(search).matches(SessionSearch::keyOf(s)), GetParam().passes) << GetParam().search;
}

INSTANTIATE_TEST_SUITE_P(Table, SessionSearchTable,
                         ::testing::Values(SearchCase{"", true}, SearchCase{"   ", true},
                                           SearchCase{"ventil", true}, SearchCase{"sud", true},
                                           SearchCase{"SÜD", true}, SearchCase{"süd", true},
                                           SearchCase{"jorg", true}, SearchCase{"JÖRG", true},
                                           SearchCase{"strasse", true}, SearchCase{"STRASSE", true},
                                           SearchCase{"straße", true}, SearchCase{"kim", true},
                                           SearchCase{"2026-02", true}, SearchCase{"2026-03", false},
                                           SearchCase{"25.02.2026", false}, SearchCase{" ventil", true},
                                           SearchCase{"sud ", false}, SearchCase{"Schweißen", false},
                                           // a decomposed "ü" (u + combining diaeresis) is the same letter
                                           SearchCase{"su\xcc\x88"
                                                      "d",
                                                      true}));

TEST(SessionSearchFold, DropsMarksAndFoldsCase) {
    EXPECT_EQ(SessionSearch::fold(QStringLiteral("Évora Ångström Çay")),
              QStringLiteral("evora angstrom cay"));
    EXPECT_EQ(SessionSearch::fold(QStringLiteral("GROẞ")), QStringLiteral("gross"));
    // Letters without a decomposition stay as they are.
    EXPECT_EQ(SessionSearch::fold(QStringLiteral("Łódź Øre")), QStringLiteral("łodz øre"));
}

TEST(SessionSearchFilter, KeepsTheOrder) {
    std::vector<Session> sessions(3);
    sessions[0].prozess = QStringLiteral("Welding 2");
    sessions[1].prozess = QStringLiteral("Packing");
    sessions[2].prozess = QStringLiteral("Welding 1");
    const auto passing = filterSessions(sessions, QStringLiteral("weld"));
    ASSERT_EQ(passing.size(), 2u);
    EXPECT_EQ(passing[0].prozess, QStringLiteral("Welding 2"));
    EXPECT_EQ(passing[1].prozess, QStringLiteral("Welding 1"));
}

} // namespace
} // namespace taktora

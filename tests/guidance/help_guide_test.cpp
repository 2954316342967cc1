#include "guidance/help_guide.h"
#include "guidance/tutorial_slides.h"
#include "i18n/catalog.h"

#include <gtest/gtest.h>

using namespace taktora;
using namespace taktora::guidance;

namespace {

class HelpGuide : public ::testing::Test {
protected:
    void SetUp() override { i18n::Catalog::instance().setLanguage(QStringLiteral("en")); }
    void TearDown() override { i18n::Catalog::instance().setLanguage(QStringLiteral("en")); }
};

} // namespace

TEST_F(HelpGuide, RouteTableFirstMatchWins) {
    const struct {
        const char* path;
        const char* page;
    } cases[] = {
        {"/", "home"},
        {"/session/7", "session"},
        {"/session/", "session"},
        {"/times", "times"},
        {"/calculator", "calculator"},
        {"/coaching", "coaching"},
        {"/analysis", "analysis"},
        {"/privacy", "privacy"},
        {"/terms", ""},
        {"/stopwatch", ""},
        {"/sessions", ""},
        {"/calculator/x", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(guidePageKey(QString::fromLatin1(c.path)), QString::fromLatin1(c.page)) << c.path;
}

TEST_F(HelpGuide, EveryPageHasItsCardsWithTextsInBothLanguages) {
    const struct {
        const char* page;
        int cards;
    } cases[] = {{"home", 6},     {"session", 6},  {"times", 3},  {"calculator", 8},
                 {"coaching", 8}, {"analysis", 4}, {"privacy", 2}};
    for (const char* lang : {"en", "de"}) {
        i18n::Catalog::instance().setLanguage(QString::fromLatin1(lang));
        for (const bool admin : {false, true}) {
            for (const auto& c : cases) {
                const GuidePage page = guidePage(QString::fromLatin1(c.page), admin);
                const std::string where = std::string(lang) + " " + c.page + (admin ? " admin" : "");
                EXPECT_EQ(guideCardCount(QString::fromLatin1(c.page)), c.cards) << where;
                ASSERT_EQ(int(page.cards.size()), c.cards) << where;
                // A missing text would come back as its key path.
                EXPECT_FALSE(page.headline.startsWith(QStringLiteral("pages."))) << where;
                EXPECT_FALSE(page.challenge.isEmpty() || page.challenge.startsWith(QStringLiteral("pages.")))
                    << where;
                for (const GuideCard& card : page.cards) {
                    EXPECT_FALSE(card.title.startsWith(QStringLiteral("pages."))) << where;
                    EXPECT_FALSE(card.body.startsWith(QStringLiteral("pages."))) << where;
                    EXPECT_FALSE(card.icon.isEmpty()) << where;
                }
            }
        }
    }
}

TEST_F(HelpGuide, OptionalStepsAndTipAreReadWhereTheyExist) {
    const GuidePage home = guidePage(QStringLiteral("home"), false);
    ASSERT_EQ(home.cards.size(), 6u);
    EXPECT_EQ(home.cards[1].steps.size(), 3) << "the new-recording card lists three steps";
    EXPECT_FALSE(home.cards[1].tip.isEmpty());
    const GuidePage privacy = guidePage(QStringLiteral("privacy"), false);
    EXPECT_TRUE(privacy.cards[0].steps.isEmpty());
    EXPECT_TRUE(privacy.cards[0].tip.isEmpty());
    EXPECT_TRUE(guidePage(QString(), false).cards.empty()) << "no route, no guide";
}

TEST_F(HelpGuide, AdministrationUsesItsOwnWordingWhereItDiffers) {
    const struct {
        const char* lang;
        bool admin;
        const char* title;
    } cases[] = {
        {"en", false, "What is Takt Time?"},
        {"en", true, "What is Throughput Time?"},
        {"de", false, "Was ist die Taktzeit?"},
        {"de", true, "Was ist die Durchlaufzeit?"},
    };
    for (const auto& c : cases) {
        i18n::Catalog::instance().setLanguage(QString::fromLatin1(c.lang));
        EXPECT_EQ(guidePage(QStringLiteral("calculator"), c.admin).cards[1].title, QString::fromUtf8(c.title))
            << c.lang << " admin=" << c.admin;
    }
    i18n::Catalog::instance().setLanguage(QStringLiteral("en"));
    // Where no variant exists the plain text serves both domains.
    EXPECT_EQ(guidePage(QStringLiteral("coaching"), true).cards[1].title,
              guidePage(QStringLiteral("coaching"), false).cards[1].title);
}

TEST_F(HelpGuide, FaqFlowHistoryAndSlidesAreComplete) {
    for (const char* lang : {"en", "de"}) {
        i18n::Catalog::instance().setLanguage(QString::fromLatin1(lang));
        const auto faq = faqEntries(false);
        ASSERT_EQ(faq.size(), 6u);
        for (const FaqEntry& e : faq)
            EXPECT_FALSE(e.question.startsWith(QStringLiteral("faq.")) ||
                         e.answer.startsWith(QStringLiteral("faq.")))
                << lang;
        const auto flow = flowStations(false);
        ASSERT_EQ(flow.size(), 7u);
        for (const FlowStation& s : flow)
            EXPECT_FALSE(s.title.startsWith(QStringLiteral("flow.")) ||
                         s.body.startsWith(QStringLiteral("flow.")))
                << lang;
        const auto history = historyEntries(false);
        ASSERT_EQ(history.size(), 4u);
        for (const HistoryEntry& h : history)
            EXPECT_FALSE(h.title.startsWith(QStringLiteral("history.")) ||
                         h.body.startsWith(QStringLiteral("history.")))
                << lang;
        const auto slides = tutorialSlides(false);
        ASSERT_EQ(int(slides.size()), kSlideCount);
        for (const TutorialSlide& s : slides)
            EXPECT_FALSE(s.title.startsWith(QStringLiteral("slides.")) ||
                         s.body.startsWith(QStringLiteral("slides.")))
                << lang;
    }
    i18n::Catalog::instance().setLanguage(QStringLiteral("en"));
    const auto flow = flowStations(false);
    const QStringList titles = {QStringLiteral("Create Recording"),
                                QStringLiteral("Record Steps"),
                                QStringLiteral("Measure Cycles"),
                                QStringLiteral("Mark Waste"),
                                QStringLiteral("Calculate Target Condition"),
                                QStringLiteral("Coaching Round"),
                                QStringLiteral("Note Experiment")};
    const QStringList icons = {QStringLiteral("clipboard"), QStringLiteral("pencil"), QStringLiteral("clock"),
                               QStringLiteral("trash"),     QStringLiteral("scale"),  QStringLiteral("chat"),
                               QStringLiteral("beaker")};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(flow[i].title, titles[i]);
        EXPECT_EQ(flow[i].icon, icons[i]);
    }
    const auto slides = tutorialSlides(false);
    EXPECT_EQ(slides[0].illustration, Illustration::DomainPicker);
    EXPECT_EQ(slides[7].illustration, Illustration::None);
    EXPECT_TRUE(slides[3].detail.contains(QLatin1Char('\n'))) << "line breaks of the detail are kept";
    EXPECT_FALSE(slides[4].disclaimer.isEmpty());
    EXPECT_TRUE(slides[0].detail.isEmpty());
}

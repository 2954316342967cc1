/*
 * Checks the methods library: the catalogue of nineteen methods and its category filters, the
 * translation keys built for each method, the splitting of step texts into lines, adding methods
 * to the dashboard layout up to its widget limit, and checklist progress text. The catalogue tests
 * read only static data. The dashboard test writes through Preferences into a temporary directory.
 * The translation test switches one Catalog between English and German.
 */
#include "analysis/dashboard_layout.h"
#include "analysis/methods_library.h"
#include "i18n/catalog.h"
#include "store/preferences.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace taktora;
using namespace taktora::analysis;

namespace {

// Collects method ids in list order, so comparisons also check the order that methodsIn returns.
QStringList idsOf(const std::vector<const Method*>& list) {
    QStringList out;
    for (const auto* m : list)
        out << m->id;
    return out;
}

} // namespace

TEST(MethodsLibrary, NineteenMethodsInFiveCategories) {
    ASSERT_EQ(methods().size(), 19u);
    QStringList categories;
    for (const auto& c : methodCategories())
        categories << c.key;
    EXPECT_EQ(categories,
              (QStringList{QStringLiteral("all"), QStringLiteral("kaizen"), QStringLiteral("sixSigma"),
                           QStringLiteral("lean"), QStringLiteral("tpm"), QStringLiteral("quality")}));
    struct Case {
        const char* category;
        int count;
        const char* first;
    };
    // The category counts 4 + 4 + 6 + 2 + 3 add up to the 19 of "all". The first id shows each
    // category's ordering.
    for (const Case& c : {Case{"all", 19, "5s"}, Case{"kaizen", 4, "5s"}, Case{"sixSigma", 4, "dmaic"},
                          Case{"lean", 6, "kanban"}, Case{"tpm", 2, "tpm"}, Case{"quality", 3, "pokaYoke"}}) {
        const auto list = methodsIn(QString::fromLatin1(c.category));
        ASSERT_EQ(int(list.size()), c.count) << c.category;
        EXPECT_EQ(list.front()->id, QString::fromLatin1(c.first)) << c.category;
    }
    EXPECT_EQ(idsOf(methodsIn(QStringLiteral("tpm"))),
              (QStringList{QStringLiteral("tpm"), QStringLiteral("oee")}));
    const auto* tpm = findMethod(QStringLiteral("tpm"));
    ASSERT_TRUE(tpm);
    // The tpm texts use a methods.tpmDesc prefix while pareto uses methods.pareto, so key prefixes
    // differ per method, yet tpmDesc itself is not a method id.
    EXPECT_EQ(tpm->textKey(QStringLiteral("goal")), QStringLiteral("methods.tpmDesc.goal"));
    EXPECT_EQ(tpm->categoryKey(), QStringLiteral("methods.tpm"));
    EXPECT_EQ(findMethod(QStringLiteral("pareto"))->textKey(QStringLiteral("tip")),
              QStringLiteral("methods.pareto.tip"));
    EXPECT_FALSE(findMethod(QStringLiteral("tpmDesc")));
}

TEST(MethodsLibrary, StepsAreTheNonEmptyLines) {
    // Blank and whitespace-only lines are dropped and the rest are trimmed; an empty text gives no
    // steps.
    EXPECT_EQ(methodSteps(QStringLiteral("Sort\n\n  Shine  \n \nSustain\n")),
              (QStringList{QStringLiteral("Sort"), QStringLiteral("Shine"), QStringLiteral("Sustain")}));
    EXPECT_TRUE(methodSteps(QString()).isEmpty());
}

// Every method's texts come from the catalogs in both first languages.
TEST(MethodsLibrary, EveryTextIsInTheGermanAndEnglishCatalogs) {
    i18n::Catalog catalog;
    for (const char* lang : {"en", "de"}) {
        catalog.setLanguage(QString::fromLatin1(lang));
        // A missing translation comes back as the key itself, so inequality with the key means the
        // text exists in that language.
        const auto t = [&](const QString& key, const QString& context = {}) {
            return catalog.t(key, {}, QStringLiteral("session"), context);
        };
        for (const auto& m : methods()) {
            EXPECT_NE(t(m.nameKey()), m.nameKey()) << lang;
            EXPECT_NE(t(m.categoryKey()), m.categoryKey()) << lang;
            for (const auto& f : methodFields()) {
                const QString key = m.textKey(f.field);
                EXPECT_NE(t(key), key) << lang;
                EXPECT_NE(t(f.headingKey), f.headingKey) << lang;
            }
            const int steps = int(methodSteps(t(m.textKey(QStringLiteral("steps")))).size());
            // pdca and standardWork are expected to have four steps and every other method five,
            // in both languages.
            const bool fourSteps = m.id == QLatin1String("pdca") || m.id == QLatin1String("standardWork");
            EXPECT_EQ(steps, fourSteps ? 4 : 5) << lang << " " << m.id.toStdString();
        }
    }
    catalog.setLanguage(QStringLiteral("en"));
    const QString oee = findMethod(QStringLiteral("oee"))->nameKey();
    EXPECT_EQ(catalog.t(oee, {}, QStringLiteral("session")), QStringLiteral("OEE Analysis"));
    // The same key gives a different English text under the admin context.
    EXPECT_EQ(catalog.t(oee, {}, QStringLiteral("session"), QStringLiteral("admin")),
              QStringLiteral("Effectiveness Analysis"));
    EXPECT_EQ(catalog.t(QStringLiteral("methods.tpmDesc.tip"), {}, QStringLiteral("session")),
              QStringLiteral(
                  "Start with autonomous maintenance by operators \u2014 they know their machines best."));
}

TEST(MethodsLibrary, AddToDashboardOncePerMethodWithinTheLimit) {
    QTemporaryDir dir;
    Preferences prefs(dir.filePath(QStringLiteral("prefs.ini")));
    DashboardLayout layout(prefs);
    EXPECT_FALSE(isOnDashboard(layout, QStringLiteral("5s")));
    // A first add returns the widget id dyn_method_5s. A repeat, or an unknown method id, returns
    // a false value and adds nothing.
    EXPECT_EQ(addMethodToDashboard(layout, QStringLiteral("5s")), QStringLiteral("dyn_method_5s"));
    EXPECT_FALSE(addMethodToDashboard(layout, QStringLiteral("5s")));
    EXPECT_TRUE(isOnDashboard(layout, QStringLiteral("5s")));
    EXPECT_FALSE(addMethodToDashboard(layout, QStringLiteral("unknown")));
    // Fills the layout until kMaxUserWidgets is reached. Adding the already present 5s does
    // nothing, so the loop simply moves on.
    for (const auto& m : methods()) {
        if (int(layout.userWidgets().size()) == kMaxUserWidgets)
            break;
        addMethodToDashboard(layout, m.id);
    }
    // Once the layout is full, further methods are refused and the widget count stays at the
    // limit.
    EXPECT_FALSE(addMethodToDashboard(layout, QStringLiteral("pareto")));
    EXPECT_FALSE(isOnDashboard(layout, QStringLiteral("pareto")));
    EXPECT_EQ(int(layout.userWidgets().size()), kMaxUserWidgets);
}

TEST(MethodsLibrary, ChecklistProgress) {
    struct Case {
        int steps;
        std::vector<int> checked;
        const char* text;
    };
    // The third case repeats index 2 and includes the out-of-range 7 and -1, yet counts 1 of 3
    // (33%), so duplicates and indices outside 0 to steps-1 are not counted. Zero steps gives 0%
    // rather than a division by zero.
    for (const Case& c :
         {Case{5, {}, "0/5 (0%)"}, Case{5, {0, 2}, "2/5 (40%)"}, Case{3, {2, 2, 7, -1}, "1/3 (33%)"},
          Case{3, {0, 1, 2}, "3/3 (100%)"}, Case{0, {}, "0/0 (0%)"}})
        EXPECT_EQ(checklistProgress(c.steps, c.checked).text, QString::fromLatin1(c.text)) << c.text;
    // Toggling removes an index that is already checked and appends one that is not.
    EXPECT_EQ(toggleChecked({0, 3}, 3), std::vector<int>{0});
    EXPECT_EQ(toggleChecked({0}, 2), (std::vector<int>{0, 2}));
}

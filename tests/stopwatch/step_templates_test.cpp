/*
 * Tests user step templates in the store, the built-in templates read from the translation
 * catalog, the combined list offered to the user, and replacing a session's steps with a template.
 * User templates are saved with a cleaned name and steps, listed by creation time, and deleted
 * with audit entries. Built-in templates have negative ids and cannot be deleted. The wall clock
 * and the catalog language are process-wide, so the fixture resets both after each test.
 */
#include "../store/store_fixture.h"
#include "i18n/catalog.h"
#include "stopwatch/step_template_catalog.h"
#include "store/clock.h"
#include "store/queries.h"
#include "store/session_ops.h"
#include "store/step_ops.h"
#include "store/step_templates.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

namespace taktora {
namespace {

// Collects the audit entries of one entity type in log order. An entry without entityType reads as
// an empty string.
std::vector<Json> auditOf(Database& db, const std::string& entityType) {
    std::vector<Json> out;
    for (Json& e : db.all("auditLog"))
        if (e.value("entityType", std::string()) == entityType)
            out.push_back(std::move(e));
    return out;
}

// Switches the shared catalog to the given language and returns a lookup that reads the catalog
// when called, so it follows whichever language is active at that time.
CatalogLookup lookupIn(const QString& language) {
    i18n::Catalog::instance().setLanguage(language);
    return
        [](const QString& key) { return i18n::Catalog::instance().t(key, {}, QStringLiteral("recording")); };
}

class StepTemplateStore : public ::testing::Test {
protected:
    void TearDown() override {
        setWallClockForTesting(nullptr);
        i18n::Catalog::instance().setLanguage(QStringLiteral("en"));
    }
    Database& db() { return *store.db; }
    test::TempStore store;
};

TEST_F(StepTemplateStore, SaveCleansNameAndStepsAndLogsTheCreation) {
    // A fixed clock makes createdAt predictable.
    setWallClockForTesting([] { return std::int64_t(1700000000000); });
    const QString longName = QString(150, QLatin1Char('x'));
    // Markup is stripped and whitespace trimmed from the name and from each step, and the
    // 150-character step is cut to 100.
    const Id id = saveStepTemplate(db(), QStringLiteral("  <b>Line 4</b> setup "),
                                   {QStringLiteral("<i>Cut</i>  "), longName});
    ASSERT_GT(id, 0);

    const StepTemplateList list = readStepTemplates(db());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, QStringLiteral("Line 4 setup"));
    EXPECT_EQ(list[0].steps, (QStringList{QStringLiteral("Cut"), QString(100, QLatin1Char('x'))}));
    EXPECT_EQ(list[0].createdAt, 1700000000000);

    // The create entry carries the new state under after and has no before.
    const auto entries = auditOf(db(), "template");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]["entityId"], id);
    EXPECT_EQ(entries[0]["action"], "create");
    EXPECT_FALSE(entries[0].contains("before"));
    EXPECT_EQ(entries[0]["after"]["name"], "Line 4 setup");
    EXPECT_EQ(entries[0]["after"]["steps"].size(), 2u);
}

TEST_F(StepTemplateStore, ListsNewestFirst) {
    std::int64_t now = 1000;
    // The saves happen out of order (1000, 3000, 2000) to show the list sorts by createdAt
    // descending, not by insertion.
    setWallClockForTesting([&] { return now; });
    saveStepTemplate(db(), QStringLiteral("old"), {QStringLiteral("a")});
    now = 3000;
    saveStepTemplate(db(), QStringLiteral("newest"), {QStringLiteral("a")});
    now = 2000;
    saveStepTemplate(db(), QStringLiteral("middle"), {QStringLiteral("a")});
    QStringList names;
    for (const StepTemplate& t : readStepTemplates(db()))
        names.append(t.name);
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("newest"), QStringLiteral("middle"), QStringLiteral("old")}));
}

TEST_F(StepTemplateStore, DeleteRemovesUserTemplatesAndIgnoresBuiltInIds) {
    const Id id = saveStepTemplate(db(), QStringLiteral("Mine"), {QStringLiteral("a"), QStringLiteral("b")});
    // Built-in templates use negative ids and 0 names no template. Neither deletes anything or
    // writes an audit entry.
    EXPECT_FALSE(deleteStepTemplate(db(), -6));
    EXPECT_FALSE(deleteStepTemplate(db(), 0));
    EXPECT_EQ(auditOf(db(), "template").size(), 1u);

    EXPECT_TRUE(deleteStepTemplate(db(), id));
    EXPECT_TRUE(readStepTemplates(db()).empty());
    const auto entries = auditOf(db(), "template");
    ASSERT_EQ(entries.size(), 2u);
    // The delete entry carries the old state under before and has no after.
    EXPECT_EQ(entries[1]["action"], "delete");
    EXPECT_EQ(entries[1]["before"]["name"], "Mine");
    EXPECT_FALSE(entries[1].contains("after"));
}

TEST_F(StepTemplateStore, LiveListFollowsSavesAndDeletes) {
    // The live result changes only after queued events run, so each change is followed by
    // processEvents.
    auto live = watchStepTemplates(db());
    EXPECT_TRUE(live->result().empty());
    const Id id = saveStepTemplate(db(), QStringLiteral("Mine"), {QStringLiteral("a")});
    QCoreApplication::processEvents();
    ASSERT_EQ(live->result().size(), 1u);
    deleteStepTemplate(db(), id);
    QCoreApplication::processEvents();
    EXPECT_TRUE(live->result().empty());
}

TEST(BuiltInTemplates, EveryTemplateHasItsStepsInBothLanguages) {
    // Step count of each built-in template, in order.
    const int expectedSteps[kBuiltInTemplateCount] = {5, 6, 5, 10, 9, 11, 9, 9, 9, 10, 11, 10, 17, 15, 17};
    for (const QString language : {QStringLiteral("en"), QStringLiteral("de")}) {
        const auto templates = builtInTemplates(lookupIn(language));
        ASSERT_EQ(templates.size(), size_t(kBuiltInTemplateCount));
        for (int i = 0; i < kBuiltInTemplateCount; ++i) {
            const OfferedTemplate& t = templates[size_t(i)];
            SCOPED_TRACE(QStringLiteral("%1 template %2").arg(language).arg(i + 1).toStdString());
            // Built-in ids run -1, -2, and so on, by position.
            EXPECT_EQ(t.id, -(i + 1));
            EXPECT_TRUE(t.isBuiltIn());
            EXPECT_EQ(t.steps.size(), expectedSteps[i]);
            // A missing catalog text would show its key path.
            EXPECT_FALSE(t.name.startsWith(QStringLiteral("templatePicker")));
            for (const QString& step : t.steps)
                EXPECT_FALSE(step.startsWith(QStringLiteral("templatePicker")));
            // Only the templates from the fourth on have a subtitle, and only the sixth has a
            // hint.
            EXPECT_EQ(t.subtitle.isEmpty(), i < 3);
            EXPECT_EQ(t.hint.has_value(), i == 5);
        }
        i18n::Catalog::instance().setLanguage(QStringLiteral("en"));
    }
}

TEST(BuiltInTemplates, FollowTheLanguage) {
    const auto german = builtInTemplates(lookupIn(QStringLiteral("de")));
    EXPECT_EQ(german[0].name, QStringLiteral("Montage (allgemein)"));
    EXPECT_EQ(german[0].steps, (QStringList{QStringLiteral("Teile bereitstellen"),
                                            QStringLiteral("Vormontage"), QStringLiteral("Hauptmontage"),
                                            QStringLiteral("Prüfung"), QStringLiteral("Verpackung")}));
    EXPECT_EQ(german[0].category, TemplateCategory::General);
    const auto english = builtInTemplates(lookupIn(QStringLiteral("en")));
    EXPECT_EQ(english[0].name, QStringLiteral("Assembly (general)"));
    EXPECT_EQ(english[1].steps.first(), QStringLiteral("Stop machine"));
    EXPECT_EQ(english[3].steps.first(), QStringLiteral("Fetch wire coil from warehouse"));
    EXPECT_EQ(english[3].steps.last(), QStringLiteral("Fill into packaging unit"));
    EXPECT_EQ(english[14].steps.last(), QStringLiteral("Check CI pipeline status"));
    EXPECT_EQ(*english[5].hint, QStringLiteral("Tip: Use the SMED method in the method catalog to separate "
                                               "internal and external setup steps."));
}

TEST(BuiltInTemplates, StepsAreTheNonBlankLines) {
    // The fake lookup returns a multi-line text for keys ending in Steps and the key itself
    // otherwise. CRLF endings and empty or whitespace-only lines are dropped, leaving three steps.
    const auto templates = builtInTemplates([](const QString& key) {
        return key.endsWith(QStringLiteral("Steps")) ? QStringLiteral("One\r\nTwo\n\n  \nThree\n") : key;
    });
    EXPECT_EQ(templates[0].steps,
              (QStringList{QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")}));
}

TEST(OfferedTemplates, UserTemplatesFollowTheBuiltInOnesAndKeepTheirText) {
    // A user template with id 7, a name, one step and createdAt 5.
    StepTemplate mine{7, QStringLiteral("Mine"), {QStringLiteral("a")}, 5};
    const auto list = offeredTemplates(lookupIn(QStringLiteral("de")), {mine});
    // The lookup has already been used, so the language can be reset right away.
    i18n::Catalog::instance().setLanguage(QStringLiteral("en"));
    ASSERT_EQ(list.size(), size_t(kBuiltInTemplateCount + 1));
    const OfferedTemplate& last = list.back();
    // User templates come after all the built-in ones, keep their positive id and untranslated
    // name, and carry no hint.
    EXPECT_EQ(last.id, 7);
    EXPECT_FALSE(last.isBuiltIn());
    EXPECT_EQ(last.category, TemplateCategory::User);
    EXPECT_FALSE(last.hint.has_value());
    EXPECT_EQ(last.name, QStringLiteral("Mine"));
}

class ReplaceSteps : public StepTemplateStore {
protected:
    // Builds a session with steps Old 1..Old 3, each holding a time in slot 0, so the checks can
    // see whether those times survive.
    Id sessionWithTimes() {
        const Id session =
            createSession(db(), NewSession{QStringLiteral("Assembly"), QStringLiteral("2024-05-02"), {}, {}});
        for (int i = 0; i < 3; ++i) {
            const Id step = addStep(db(), session, i, QStringLiteral("Old %1").arg(i + 1));
            setMeasurement(db(), step, 0, Measurement{0, 1000, 1000});
        }
        return session;
    }
    QStringList names(Id session) {
        QStringList out;
        for (const StepPtr& s : readSteps(db(), session))
            out.append(s->name);
        return out;
    }
};

TEST_F(ReplaceSteps, PutsNewEmptyStepsInPlaceOfTheOld) {
    const Id session = sessionWithTimes();
    // The new steps get names with markup stripped, numbers from 0 and kNewStepSlots empty slots,
    // and each old step logs a delete.
    const auto ids = replaceSteps(db(), session, {QStringLiteral("A"), QStringLiteral("<b>B</b>")});
    ASSERT_EQ(ids.size(), 2u);
    const StepList steps = readSteps(db(), session);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(names(session), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(steps[size_t(i)]->nr, i);
        EXPECT_EQ(steps[size_t(i)]->measurements.size(), size_t(kNewStepSlots));
        EXPECT_FALSE(steps[size_t(i)]->measurements[0].has_value());
    }
    const auto entries = auditOf(db(), "step");
    const auto deletes =
        std::count_if(entries.begin(), entries.end(), [](const Json& e) { return e["action"] == "delete"; });
    EXPECT_EQ(deletes, 3);
}

TEST_F(ReplaceSteps, AFailingWriteLeavesTheOldSteps) {
    const Id session = sessionWithTimes();
    // The audit size is kept to show that the rollback also removes the failed replace's audit
    // entries.
    const auto auditBefore = db().all("auditLog").size();
    // Three deletes go through, then the second new step fails.
    db().failWriteAfter(5);
    EXPECT_THROW(replaceSteps(db(), session, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}),
                 std::exception);
    db().failWriteAfter(0);
    // After the failure the old names, the old time and the audit log are all as they were.
    EXPECT_EQ(names(session),
              (QStringList{QStringLiteral("Old 1"), QStringLiteral("Old 2"), QStringLiteral("Old 3")}));
    EXPECT_TRUE(readSteps(db(), session)[0]->measurements[0].has_value());
    EXPECT_EQ(db().all("auditLog").size(), auditBefore);
}

} // namespace
} // namespace taktora

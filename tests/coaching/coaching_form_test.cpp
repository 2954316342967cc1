/*
 * Checks the coaching form logic without a database. It covers how a measurability check maps to a
 * level and how CoachingForm collects answers, the check, metrics, custom values and
 * guiding-question states. Each test builds a fresh form, drives it through its setters and reads
 * back either the form's state or the Reflection that content() builds. The expectations show two
 * rules: content() leaves out the check, the metrics and the custom values unless they hold
 * something, and after load() it keeps the loaded entry's date and recording over the ones passed
 * in. The preview and translation-key helpers are checked at the end.
 */
#include "coaching/answer_preview.h"
#include "coaching/coaching_form.h"
#include "coaching/measurability_level.h"
#include "coaching/question_guide.h"

#include <gtest/gtest.h>

using namespace taktora;
using namespace taktora::coaching;

namespace {
// Builds a Measurability from four Latin-1 literals in field order (numerical, source, frequency,
// type), so each table row stays on one line.
Measurability meas(const char* numerical, const char* source, const char* frequency, const char* type) {
    return {QString::fromLatin1(numerical), QString::fromLatin1(source), QString::fromLatin1(frequency),
            QString::fromLatin1(type)};
}
} // namespace

TEST(MeasurabilityLevel, FollowsTheRules) {
    // Each row pairs a check, or none, with its expected level. For example, 'no' alone is None
    // but 'no' with a value type is Red. 'yes' with 'system' or 'measured' is Green even when the
    // other fields are set. 'yes' with 'estimated', 'partial' with 'daily', and an empty first
    // answer with source and frequency are all Yellow.
    struct Case {
        std::optional<Measurability> m;
        MeasurabilityLevel level;
    } cases[] = {
        {std::nullopt, MeasurabilityLevel::None},
        {meas("no", "", "", ""), MeasurabilityLevel::None},
        {meas("", "measured", "", ""), MeasurabilityLevel::None},
        {meas("partial", "", "daily", ""), MeasurabilityLevel::Yellow},
        {meas("no", "", "", "process"), MeasurabilityLevel::Red},
        {meas("yes", "system", "", ""), MeasurabilityLevel::Green},
        {meas("yes", "measured", "rarely", "both"), MeasurabilityLevel::Green},
        {meas("yes", "estimated", "", ""), MeasurabilityLevel::Yellow},
        {meas("yes", "", "weekly", ""), MeasurabilityLevel::Yellow},
        {meas("", "system", "daily", ""), MeasurabilityLevel::Yellow},
    };
    // The streamed text joins the four fields with slashes, so a failing row shows which case it
    // was; an absent check prints 'none'.
    for (const Case& c : cases)
        EXPECT_EQ(measurabilityLevel(c.m), c.level)
            << (c.m ? QString(c.m->isNumerical + "/" + c.m->dataSource + "/" + c.m->frequency + "/" +
                              c.m->valueType)
                          .toStdString()
                    : "none");
}

TEST(CoachingForm, SavingOnlyTheThirdAnswerStoresNothingElse) {
    CoachingForm form;
    form.setAnswer(Question::Obstacles, QStringLiteral("Warten auf Material"));
    // Nothing was loaded, so the date and session id passed to content() go straight into the
    // entry.
    const Reflection r = form.content(QStringLiteral("2026-03-04"), 7);
    EXPECT_EQ(r.date, "2026-03-04");
    EXPECT_EQ(r.sessionId, 7);
    EXPECT_EQ(r.obstacles, "Warten auf Material");
    for (Question q :
         {Question::TargetState, Question::CurrentState, Question::NextExperiment, Question::Learnings})
        EXPECT_TRUE(r.answer(q).isEmpty());
    // An untouched check, metric array and custom list come out as empty optionals, not as empty
    // values.
    EXPECT_FALSE(r.measurability);
    EXPECT_FALSE(r.kpis);
    EXPECT_FALSE(r.customKpis);
    // filledCount counts answered questions, one here.
    EXPECT_EQ(form.filledCount(), 1);
}

// The check is emitted only once IsNumerical is chosen. A data source chosen alone is held by the
// form but not stored, and it appears in the stored check once 'yes' is added.
TEST(CoachingForm, TheCheckIsStoredOnlyOnceItsFirstRowIsAnswered) {
    CoachingForm form;
    form.choose(MeasurabilityField::DataSource, QStringLiteral("system"));
    EXPECT_FALSE(form.content({}, 0).measurability);
    form.choose(MeasurabilityField::IsNumerical, QStringLiteral("yes"));
    const Reflection r = form.content({}, 0);
    ASSERT_TRUE(r.measurability);
    EXPECT_EQ(*r.measurability, meas("yes", "system", "", ""));
    // This matches the 'yes'/'system' row of the level table.
    EXPECT_EQ(form.level(), MeasurabilityLevel::Green);
}

TEST(CoachingForm, MetricsAreStoredOnlyWhenOneIsNotZero) {
    CoachingForm form;
    // Zero metrics alone do not make content() store the metric array.
    form.setKpi(CoachingKpi::Oee, 0.0);
    form.setKpi(CoachingKpi::CycleTime, 0.0);
    EXPECT_FALSE(form.content({}, 0).kpis);
    form.setKpi(CoachingKpi::LeadTime, 12.5);
    // Once one metric is non-zero, the whole array is stored with the zeros already set, while
    // metrics never set stay empty.
    const auto kpis = form.content({}, 0).kpis;
    ASSERT_TRUE(kpis);
    EXPECT_EQ((*kpis)[size_t(CoachingKpi::Oee)], 0.0) << "every present value goes along";
    EXPECT_EQ((*kpis)[size_t(CoachingKpi::LeadTime)], 12.5);
    EXPECT_FALSE((*kpis)[size_t(CoachingKpi::ScrapRate)]);
}

// Custom values are keyed by name. Setting 'Menge' again replaces its value, and the replaced
// entry ends up at index 1, behind 'Fehler'. A nullopt value removes the entry.
TEST(CoachingForm, CustomValuesAreReplacedByName) {
    CoachingForm form;
    const CustomKpiDef qty{QStringLiteral("Menge"), QStringLiteral("Stk")};
    form.setCustomValue(qty, 3);
    form.setCustomValue({QStringLiteral("Fehler"), QStringLiteral("-")}, 1);
    form.setCustomValue(qty, 5);
    ASSERT_EQ(form.customValues().size(), 2u);
    EXPECT_EQ(form.customValues()[1], (CustomKpiValue{QStringLiteral("Menge"), 5, QStringLiteral("Stk")}));
    form.setCustomValue(qty, std::nullopt);
    EXPECT_EQ(form.customValues().size(), 1u);
    // One custom value remains, so content() still stores the list.
    EXPECT_TRUE(form.content({}, 0).customKpis);
}

TEST(CoachingForm, TypedAnswersLoseTagsAndStopAtTheLimitButKeepBlanks) {
    CoachingForm form;
    // setAnswer returns the text it kept: tags such as <b> are stripped, but the leading and
    // trailing spaces stay.
    EXPECT_EQ(form.setAnswer(Question::TargetState, QStringLiteral("  <b>10 min</b> pro Fall ")),
              QStringLiteral("  10 min pro Fall "));
    EXPECT_EQ(form.setAnswer(Question::TargetState, QStringLiteral("a < b")), QStringLiteral("a < b"))
        << "an open bracket alone is text";
    // Input past 2000 characters is cut: 2500 'y' come back as 2000.
    EXPECT_EQ(form.setAnswer(Question::TargetState, QString(2500, QLatin1Char('y'))).size(), 2000);
    // A whitespace-only answer is kept but not counted, so filledCount stays at the one
    // target-state answer.
    form.setAnswer(Question::Learnings, QStringLiteral("   "));
    EXPECT_EQ(form.filledCount(), 1) << "blank answers do not count";
}

// A guide has three states. Each toggle sets its own state from any other state and goes back to
// Open when that state is already set.
TEST(CoachingForm, GuidingQuestionsToggleBetweenTheirStates) {
    CoachingForm form;
    form.toggleChecked(Question::Obstacles, 1);
    EXPECT_EQ(form.guide(Question::Obstacles, 1), GuideState::Checked);
    form.toggleNotApplicable(Question::Obstacles, 1);
    EXPECT_EQ(form.guide(Question::Obstacles, 1), GuideState::NotApplicable);
    form.toggleNotApplicable(Question::Obstacles, 1);
    EXPECT_EQ(form.guide(Question::Obstacles, 1), GuideState::Open);
    form.toggleChecked(Question::Obstacles, 1);
    form.toggleChecked(Question::Obstacles, 1);
    EXPECT_EQ(form.guide(Question::Obstacles, 1), GuideState::Open);

    EXPECT_FALSE(form.guidesDone(Question::Obstacles));
    // Alternating the two toggles over every Obstacles guide leaves none Open, which guidesDone
    // requires.
    for (int i = 0; i < guidingQuestionCount(Question::Obstacles); ++i)
        i % 2 ? form.toggleChecked(Question::Obstacles, i) : form.toggleNotApplicable(Question::Obstacles, i);
    EXPECT_TRUE(form.guidesDone(Question::Obstacles)) << "four guiding questions, none open";
    // Index 4 is past the four guides, so this toggle changes nothing.
    form.toggleChecked(Question::Obstacles, 4);
    EXPECT_TRUE(form.guidesDone(Question::Obstacles)) << "there is no fifth";
}

TEST(CoachingForm, EditingKeepsGuidesAndTheEntrysDateAndRecording) {
    CoachingForm form;
    form.toggleChecked(Question::TargetState, 0);
    Reflection entry;
    entry.id = 9;
    entry.date = QStringLiteral("2026-01-15");
    entry.sessionId = 4;
    entry.learnings = QStringLiteral("gelernt");
    entry.kpis = KpiValues{};
    // load() keeps guide states set before it and moves to card 1.
    form.load(entry);
    EXPECT_EQ(form.current(), 1);
    EXPECT_EQ(form.guide(Question::TargetState, 0), GuideState::Checked);
    // The date and session id given here are ignored in favour of the loaded entry's.
    const Reflection r = form.content(QStringLiteral("2026-03-04"), 0);
    EXPECT_EQ(r.date, "2026-01-15");
    EXPECT_EQ(r.sessionId, 4);
    EXPECT_EQ(r.learnings, "gelernt");

    // clear() drops the loaded entry as well as the answers and guides, so the form is no longer
    // in edit mode.
    form.clear();
    EXPECT_FALSE(form.edited());
    EXPECT_EQ(form.current(), CoachingForm::kIntroduction);
    EXPECT_EQ(form.guide(Question::TargetState, 0), GuideState::Open);
    EXPECT_TRUE(form.allBlank());
}

TEST(AnswerPreview, ShowsTheFirstLineCut) {
    // previewLine trims, keeps only the first line and cuts at the limit. 70 characters pass
    // unchanged, 71 become the first 70 plus '...', and an empty string stays empty.
    EXPECT_EQ(previewLine(QStringLiteral("  Erste Zeile  \nzweite"), 70), "Erste Zeile");
    EXPECT_EQ(previewLine(QString(70, QLatin1Char('a')), 70), QString(70, QLatin1Char('a')));
    EXPECT_EQ(previewLine(QString(71, QLatin1Char('a')), 70), QString(70, QLatin1Char('a')) + "...");
    EXPECT_EQ(previewLine(QString(), 60), QString());
}

TEST(QuestionGuide, KeysAndSizes) {
    // Question keys number Obstacles as 2 and Learnings as 4, while hint and tip keys use
    // camel-case names. The counts fix how many guide and rhetoric lines each question has.
    EXPECT_EQ(questionTextKey(Question::Obstacles, "subtext"), "questions.2.subtext");
    EXPECT_EQ(guidingQuestionKey(Question::Learnings, 3), "questions.4.subQuestions.3");
    EXPECT_EQ(hintKey(Question::CurrentState, 1), "subQHints.currentState.1");
    EXPECT_EQ(rhetoricKey(Question::TargetState, 0, 3), "coachTips.targetState.0.rhetoric.3");
    EXPECT_EQ(rhetoricLineCount(Question::NextExperiment, 0), 3);
    EXPECT_EQ(rhetoricLineCount(Question::Learnings, 2), 4);
    EXPECT_EQ(guidingQuestionCount(Question::CurrentState), 5);
    EXPECT_EQ(guidingQuestionCount(Question::NextExperiment), 4);
}

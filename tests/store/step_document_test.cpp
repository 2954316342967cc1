// The step reader that skips the JSON tree must read every document exactly
// as the tree-based reader does, odd and damaged ones included.
#include "store/error.h"
#include "store/record_codec.h"

#include <gtest/gtest.h>

using namespace taktora;

namespace {

bool same(const Step& a, const Step& b) {
    return a.id == b.id && a.sessionId == b.sessionId && a.nr == b.nr && a.name == b.name &&
           a.measurements == b.measurements && a.previousRecordings == b.previousRecordings &&
           a.valueCategory == b.valueCategory && a.ratingPct == b.ratingPct;
}

class StepDocument : public ::testing::TestWithParam<const char*> {};

TEST_P(StepDocument, ReadsAsTheTreeReaderDoes) {
    const std::string doc = GetParam();
    const Step fast = stepFromDocument(doc);
    const Step tree = stepFromJson(Json::parse(doc));
    EXPECT_TRUE(same(fast, tree)) << doc;
}

INSTANTIATE_TEST_SUITE_P(
    Table, StepDocument,
    ::testing::Values(
        R"({"sessionId":4,"nr":2,"name":"Schrauben","measurements":[{"startMs":0,"endMs":1200,"deltaMs":1200},null,{"startMs":0,"endMs":900.5,"deltaMs":900.5}],"previousRecordings":[[{"startMs":0,"endMs":10,"deltaMs":10}],[]],"valueCategory":"waste"})",
        R"({"id":9,"nr":3.9,"name":"Ä \"quoted\" \u00e9","measurements":[]})",
        R"({"measurements":[{"deltaMs":"12"},{"endMs":5},{"deltaMs":true},7,"x",[1,2],{"deltaMs":3,"extra":{"deltaMs":99,"list":[1,{"a":[]}]}}]})",
        R"({"previousRecordings":[null,{"deltaMs":1},[null,{"deltaMs":2}],5,[[{"deltaMs":4}]]]})",
        R"({"measurements":{"deltaMs":1},"previousRecordings":"none","name":5,"nr":"2","valueCategory":null})",
        R"({"name":"first","name":"second","measurements":[{"deltaMs":1}],"measurements":[{"deltaMs":2,"deltaMs":"no"}]})",
        R"({"meta":{"measurements":[{"deltaMs":1}],"nested":[[{"a":1}]]},"nr":1})",
        R"({"measurements":[{"startMs":-5,"endMs":1e3,"deltaMs":1e3}],"sessionId":18446744073709551615})",
        R"({"ratingPct":120,"measurements":[{"deltaMs":1,"excluded":true},{"deltaMs":2,"excluded":false},{"deltaMs":3,"excluded":1},{"deltaMs":4,"excluded":"yes"},{"excluded":true}]})",
        R"({"ratingPct":"fast","measurements":[{"deltaMs":1,"excluded":true,"excluded":null}],"previousRecordings":[[{"deltaMs":5,"excluded":true}]]})",
        R"({"ratingPct":95.5,"ratingPct":null})", R"([{"deltaMs":1}])", R"(42)", R"({})"));

TEST(StepDocument, AnExcludedTimeAndARatingSurviveWriteAndRead) {
    Step step;
    step.measurements = {Measurement{0, 900, 900, true}, std::nullopt, Measurement{900, 2000, 1100}};
    step.ratingPct = 110;
    Json doc = Json::object();
    doc.update(stepTimesChange(step.measurements));
    doc.update(stepRatingChange(step.ratingPct));
    const Step back = stepFromDocument(doc.dump());
    EXPECT_EQ(back.measurements, step.measurements);
    EXPECT_EQ(back.ratingPct, 110);
    // Only a marked time carries the field, so older readers see nothing new.
    EXPECT_TRUE(doc["measurements"][0].contains("excluded"));
    EXPECT_FALSE(doc["measurements"][2].contains("excluded"));
}

TEST(StepDocument, UnreadableTextIsAnError) {
    EXPECT_THROW(stepFromDocument(R"({"measurements":[{"deltaMs":1})"), Error);
    EXPECT_THROW(stepFromDocument(""), Error);
}

} // namespace

/*
 * Tests the chart configuration store operations against a temporary store, with the wall clock
 * pinned so timestamps can be checked, and tests the JSON codec round trip. Create, update and
 * delete each leave an audit entry with before and after snapshots. Failed operations leave none.
 */
#include "../store/store_fixture.h"
#include "analysis/chart_config_ops.h"
#include "store/clock.h"

#include <gtest/gtest.h>

using namespace taktora;
using namespace taktora::analysis;

namespace {

// Removes both timestamps so that the create operation has to set them from the clock.
Json fields(const char* name, int sessionId, int sortOrder) {
    ChartConfig c;
    c.name = QString::fromUtf8(name);
    c.sessionId = sessionId;
    c.sortOrder = sortOrder;
    Json j = chartConfigToJson(c);
    j.erase("createdAt");
    j.erase("updatedAt");
    return j;
}

// Keeps only audit entries for chart configs, in store order.
std::vector<Json> auditOf(Database& db) {
    std::vector<Json> out;
    for (const auto& e : db.all("auditLog"))
        if (e.value("entityType", "") == "chartConfig")
            out.push_back(e);
    return out;
}

} // namespace

// B is created before A, yet A comes first when read, so reading sorts by sort order. The config
// in session 8 is not listed, and session 0 has none. The first create is at time 1000.
TEST(ChartConfigOps, CreateUpdateDeleteWithAuditEntries) {
    test::TempStore store;
    auto& db = *store.db;
    setWallClockForTesting([] { return std::int64_t(1000); });
    const Id b = createChartConfig(db, fields("B", 7, 1));
    const Id a = createChartConfig(db, fields("A", 7, 0));
    createChartConfig(db, fields("other", 8, 0));
    auto list = readChartConfigs(db, 7);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, QStringLiteral("A"));
    EXPECT_EQ(list[1].id, b);
    EXPECT_EQ(list[0].createdAt, 1000);
    EXPECT_FALSE(list[0].recordings.has_value()); // "all"
    EXPECT_TRUE(readChartConfigs(db, 0).empty());

    setWallClockForTesting([] { return std::int64_t(2000); });
    // A null session id is stored as 0. The update moves updatedAt to 2000 but keeps createdAt.
    EXPECT_TRUE(updateChartConfig(db, a, Json{{"chartType", "donut"}, {"sessionId", nullptr}}));
    const auto updated = chartConfigFromJson(*db.get("chartConfigs", a));
    EXPECT_EQ(updated.chartType, QStringLiteral("donut"));
    EXPECT_EQ(updated.sessionId, 0);
    EXPECT_EQ(updated.updatedAt, 2000);
    EXPECT_EQ(updated.createdAt, 1000);

    EXPECT_TRUE(deleteChartConfig(db, b));
    EXPECT_FALSE(deleteChartConfig(db, b));
    EXPECT_FALSE(updateChartConfig(db, b, Json{{"name", "x"}}));

    const auto audit = auditOf(db);
    // Five entries: three creates, one update and one delete. The repeated delete and the update
    // of a deleted id add nothing.
    ASSERT_EQ(audit.size(), 5u);
    EXPECT_EQ(audit[0]["action"], "create");
    EXPECT_FALSE(audit[0].contains("before"));
    EXPECT_EQ(audit[0]["after"]["name"], "B");
    EXPECT_EQ(audit[3]["action"], "update");
    EXPECT_EQ(audit[3]["before"]["chartType"], "line");
    EXPECT_EQ(audit[3]["after"]["chartType"], "donut");
    EXPECT_EQ(audit[4]["action"], "delete");
    EXPECT_EQ(audit[4]["before"]["name"], "B");
    // Restores the real clock so later tests are not pinned to 2000.
    setWallClockForTesting(nullptr);
}

TEST(ChartConfigOps, MissingSessionIdIsStoredAsZero) {
    test::TempStore store;
    Json f = fields("x", 0, 0);
    f.erase("sessionId");
    const Id id = createChartConfig(*store.db, f);
    EXPECT_EQ((*store.db->get("chartConfigs", id))["sessionId"], 0);
}

// Only the chosen indices 0 and 2 are drawn. An unset recordings list stands for all of them.
TEST(ChartConfigCodec, RoundTripsChosenRecordings) {
    ChartConfig c;
    c.recordings = std::vector<int>{0, 2};
    c.layoutMode = QStringLiteral("stacked");
    const auto back = chartConfigFromJson(chartConfigToJson(c));
    EXPECT_EQ(back.recordings, c.recordings);
    EXPECT_EQ(back.layoutMode, QStringLiteral("stacked"));
    EXPECT_TRUE(back.drawsRecording(2));
    EXPECT_FALSE(back.drawsRecording(1));
}

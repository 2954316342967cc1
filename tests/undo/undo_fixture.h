#pragma once
#include "../store/store_fixture.h"
#include "../support/step_builders.h"
#include "recording/recording_controller.h"
#include "recording/recording_cursor.h"
#include "store/muda_tag_ops.h"
#include "store/queries.h"
#include "store/session_ops.h"
#include "store/step_ops.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <QCoreApplication>

namespace taktora::test {

// A session of four steps that carries everything an undo must bring back:
//   0 "Holen"    timed in all five slots, an archive, two waste tags, rating 115, value category
//   1 "Fügen"    timed in slot 0 and 1, the time of slot 1 excluded
//   2 "Prüfen"   untimed
//   3 "Packen"   untimed
class UndoTest : public ::testing::Test {
public:
    Database& db() { return *store.db; }
    Id step(int i) const { return ids.at(std::size_t(i)); }
    double& clock() { return now; }
    RecordingCursor& recordingCursor() { return cursor; }

protected:
    void SetUp() override {
        ids.clear();
        session =
            createSession(db(), NewSession{QStringLiteral("Montage"), QStringLiteral("2026-03-04"), {}, {}});
        const char* names[] = {"Holen", "Fügen", "Prüfen", "Packen"};
        for (int i = 0; i < 4; ++i)
            ids.push_back(addStep(db(), session, i, QString::fromUtf8(names[i])));
        setStepTimes(db(), ids[0], rec({1000, 1100, 1200, 1300, 1400}),
                     std::vector<MeasurementList>{rec({900, 950})});
        setStepRating(db(), ids[0], 115);
        setValueCategory(db(), ids[0], QStringLiteral("waste"));
        addMudaTag(db(), session, ids[0], QStringLiteral("waiting"), QStringLiteral("Teile fehlen"));
        addMudaTag(db(), session, ids[0], QStringLiteral("motion"), QString());
        setStepTimes(db(), ids[1], rec({2000, 2500, kEmpty, kEmpty, kEmpty}));
        setMeasurementExcluded(db(), ids[1], 1, true);
        setAllowance(db(), session, 8);
    }

    RecordingController& open() {
        controller = std::make_unique<RecordingController>(db(), session, cursor);
        controller->setClock([this] { return now; });
        settle();
        return *controller;
    }

    static void settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // Everything the session page's edits can touch, as stored (the session without its
    // `updatedAt`); compared without regard to the order of fields, and a field holding
    // null as absent: readers take both for the default.
    nlohmann::json state() {
        Json steps = Json::array();
        for (Json& s : db().where("steps", "sessionId", session))
            steps.push_back(std::move(s));
        std::sort(steps.begin(), steps.end(), [](const Json& a, const Json& b) { return a["id"] < b["id"]; });
        Json tags = Json::array();
        for (Json& t : db().where("mudaTags", "sessionId", session))
            tags.push_back(std::move(t));
        std::sort(tags.begin(), tags.end(), [](const Json& a, const Json& b) { return a["id"] < b["id"]; });
        Json sessionRecord = db().get("sessions", session).value_or(Json());
        sessionRecord.erase("updatedAt");
        auto withoutNulls = [](Json& record) {
            for (auto it = record.begin(); it != record.end();)
                it = it->is_null() ? record.erase(it) : std::next(it);
        };
        for (Json& s : steps)
            withoutNulls(s);
        withoutNulls(sessionRecord);
        return nlohmann::json::parse(
            Json{{"steps", steps}, {"tags", tags}, {"session", sessionRecord}}.dump());
    }

    std::int64_t auditCount() { return db().count("auditLog"); }

    TempStore store;
    RecordingCursor cursor;
    double now = 10000;
    Id session = 0;
    std::vector<Id> ids;
    std::unique_ptr<RecordingController> controller;
};

} // namespace taktora::test

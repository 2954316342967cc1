#pragma once
// A temporary store with helpers that write recordings the way the program does.
#include "../store/store_fixture.h"
#include "../support/step_builders.h"
#include "store/session_ops.h"
#include "store/step_ops.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <vector>

namespace taktora::test {

class AnalysisStoreTest : public ::testing::Test {
protected:
    Database& db() { return *store.db; }

    // Lets live queries deliver their new results.
    static void settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    Id addSession(const QString& name, const QString& employee = {}) {
        return createSession(db(), NewSession{name, QStringLiteral("2026-03-04"), employee, {}});
    }

    // One step per entry: current times and archived recordings in ms.
    std::vector<Id> addSteps(Id session, const std::vector<Step>& steps) {
        std::vector<Id> ids;
        int nr = 0;
        for (const Step& s : steps) {
            const QString name = s.name.isEmpty() ? QStringLiteral("Step %1").arg(nr + 1) : s.name;
            const Id id = addStep(db(), session, nr++, name);
            setStepTimes(db(), id, s.measurements, s.previousRecordings);
            ids.push_back(id);
        }
        return ids;
    }

    std::vector<Json> audit(const char* entity) {
        std::vector<Json> out;
        for (const Json& e : db().all("auditLog"))
            if (e.value("entityType", "") == entity)
                out.push_back(e);
        return out;
    }

    TempStore store;
};

} // namespace taktora::test

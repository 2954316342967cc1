/*
 * Gives each workflow test a temporary store, the English catalogue and a wall clock pinned to one
 * instant, plus helpers that create workflows, blocks and edges through the store operations and
 * read back block names and audit entries. TearDown clears the pinned clock, so a test that sets
 * another clock part-way does not need to restore it.
 */
#pragma once
#include "../store/store_fixture.h"
#include "i18n/catalog.h"
#include "store/clock.h"
#include "store/workflow_ops.h"
#include "store/workflow_queries.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

namespace taktora::test {

// A temporary store with a fixed clock, in English.
class WorkflowTest : public ::testing::Test {
protected:
    void SetUp() override {
        i18n::Catalog::instance().setLanguage(QStringLiteral("en"));
        // This instant is the kNow that the tests compare createdAt and updatedAt against.
        setWallClockForTesting([] { return std::int64_t(1'700'000'000'000); });
    }
    void TearDown() override { setWallClockForTesting(nullptr); }

    // Lets live queries deliver their new results.
    static void settle() {
        // Several passes are made so that events posted while earlier ones are being handled are
        // delivered too.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // The description is left empty and no parent is given, so the workflow is top-level.
    Id addWorkflow(const QString& name = QStringLiteral("Flow")) { return createWorkflow(db, {name, {}}); }

    Id addBlock(Id workflowId, const QString& name, int sortOrder,
                const QString& type = QStringLiteral("process")) {
        FlowBlock b;
        b.workflowId = workflowId;
        b.name = name;
        b.type = type;
        b.sortOrder = sortOrder;
        return createBlock(db, b);
    }

    Id addEdge(Id workflowId, Id from, Id to) {
        FlowEdge e;
        e.workflowId = workflowId;
        e.sourceBlockId = from;
        e.targetBlockId = to;
        return createEdge(db, e);
    }

    std::vector<QString> names(Id workflowId) {
        std::vector<QString> out;
        for (const FlowBlock& b : readBlocks(db, workflowId))
            out.push_back(b.name);
        return out;
    }

    std::vector<Json> auditOf(const std::string& entityType) {
        std::vector<Json> out;
        // An entry without an entityType counts as empty, so it never matches a non-empty type.
        for (const Json& e : db.all("auditLog"))
            if (e.value("entityType", "") == entityType)
                out.push_back(e);
        return out;
    }

    TempStore store;
    // Declared after store, so it is bound only once store has been built, and it stays valid for
    // the fixture's lifetime.
    Database& db = *store.db;
};

} // namespace taktora::test

#pragma once
#include "../store/store_fixture.h"
#include "../support/step_builders.h"

#include "app/dialogs.h"
#include "app/router.h"
#include "app/services.h"
#include "app/toasts.h"
#include "i18n/catalog.h"
#include "recording/recording_cursor.h"
#include "store/session_ops.h"
#include "store/step_ops.h"
#include "store/workflow_ops.h"
#include "store/workflow_queries.h"
#include "workflow/ui/workflow_page.h"
#include "workflow/ui/workflow_section.h"
#include "workflow/workflow_templates.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>

#include <memory>

namespace taktora::test {

// Shell services over a temporary store, in English, and a workflow section in a window.
class WorkflowUiTest : public ::testing::Test {
protected:
    void SetUp() override { i18n::Catalog::instance().setLanguage(QStringLiteral("en")); }

    static void settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    workflow::WorkflowSection& openSection(int width = 1100) {
        section = std::make_unique<workflow::WorkflowSection>(services, db);
        section->resize(width, 1400);
        section->show();
        settle();
        return *section;
    }

    workflow::WorkflowPage& page() {
        auto* p = section->workflowPage();
        EXPECT_NE(p, nullptr);
        return *p;
    }

    Id productionTemplate() {
        return workflow::createFromTemplate(db, *workflow::findTemplate(QStringLiteral("production")),
                                            QStringLiteral("en"));
    }

    // A session whose two steps average 12.34 s and 20 s.
    Id timedSession(const QString& name = QStringLiteral("Valve assembly")) {
        const Id id = createSession(db, {name, QStringLiteral("2026-03-04"), {}, {}});
        setStepTimes(db, addStep(db, id, 0, QStringLiteral("pick")), rec({12000, 12680}));
        setStepTimes(db, addStep(db, id, 1, QStringLiteral("press")), rec({20000, kEmpty, 20000}));
        return id;
    }

    template <class T>
    T* child(QWidget* root, const QString& objectName) {
        return root->findChild<T*>(objectName);
    }

    TempStore store;
    Database& db = *store.db;
    Toaster toaster;
    Router router;
    RecordingCursor cursor;
    ShellServices services{store.prefs, toaster, router, cursor, {}};
    std::unique_ptr<workflow::WorkflowSection> section;
};

} // namespace taktora::test

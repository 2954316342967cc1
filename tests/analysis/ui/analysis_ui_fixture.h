#pragma once
// Shell services over a temporary store, in English, with recordings written
// the way the program writes them.
#include "../analysis_store_fixture.h"
#include "app/router.h"
#include "app/services.h"
#include "app/toasts.h"
#include "i18n/catalog.h"
#include "recording/recording_cursor.h"
#include "store/queries.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

namespace taktora::test {

class AnalysisUiTest : public AnalysisStoreTest {
protected:
    void SetUp() override { i18n::Catalog::instance().setLanguage(QStringLiteral("en")); }
    void TearDown() override { i18n::Catalog::instance().setLanguage(QStringLiteral("en")); }

    static void settle() {
        for (int i = 0; i < 4; ++i) {
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // Sections fill in as they come into view: scrolls a page through once.
    static void scrollThrough(QWidget& page) {
        auto* scroll = page.findChild<QScrollArea*>();
        if (!scroll)
            return;
        QScrollBar* bar = scroll->verticalScrollBar();
        for (int y = 0; y <= bar->maximum(); y += bar->pageStep()) {
            bar->setValue(y);
            settle();
        }
        bar->setValue(0);
        settle();
    }

    std::vector<Toast> errorToasts() const {
        std::vector<Toast> out;
        for (const Toast& t : toaster.toasts())
            if (t.kind == ToastKind::Error)
                out.push_back(t);
        return out;
    }

    // Steps as the panels receive them.
    std::vector<Step> stepsOf(Id session) {
        std::vector<Step> out;
        for (const StepPtr& s : readSteps(db(), session))
            out.push_back(*s);
        return out;
    }

    Toaster toaster{[] { return qint64(0); }};
    Router router;
    RecordingCursor cursor;
    ShellServices services{store.prefs, toaster, router, cursor, {}};
};

} // namespace taktora::test

#pragma once
#include "../store/store_fixture.h"
#include "../support/step_builders.h"
#include "app/router.h"
#include "app/services.h"
#include "app/toasts.h"
#include "i18n/catalog.h"
#include "recording/recording_cursor.h"
#include "store/records.h"
#include "store/session_ops.h"
#include "store/step_ops.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <vector>

namespace taktora::test {

// Shell services over a temporary store, in English, without a window.
class SessionUiTest : public ::testing::Test {
protected:
    void SetUp() override { i18n::Catalog::instance().setLanguage(QStringLiteral("en")); }

    // Runs the event loop once so that live queries deliver their new results.
    static void settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // Answers the next modal message box with the button whose text is `button`.
    static void answerNextMessageBox(const QString& button) {
        QTimer::singleShot(0, [button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            for (QAbstractButton* b : box->buttons()) {
                if (b->text() == button) {
                    b->click();
                    return;
                }
            }
            box->reject();
        });
    }

    Id addSession(const QString& prozess, const QString& date = QStringLiteral("2026-03-04"),
                  const QString& employee = {}, const QString& coach = {}) {
        return createSession(*store.db, NewSession{prozess, date, employee, coach});
    }

    std::vector<QString> toastTexts() const {
        std::vector<QString> out;
        for (const Toast& t : toaster.toasts())
            out.push_back(t.message);
        return out;
    }

    TempStore store;
    Toaster toaster;
    Router router;
    RecordingCursor cursor;
    ShellServices services{store.prefs, toaster, router, cursor, {}};
};

} // namespace taktora::test

/*
 * Test fixture that gives each test a temporary store, shell services over it and, on request, a
 * workflow section shown in a window, with the catalog set to English. Tests call openSection
 * before page(), because page() reads the section it creates. The free helpers after the class
 * find buttons by accessible name, drive the flow canvas with clicks and pointer events in scene
 * coordinates, and list visible widgets that lack an accessible name or show a bare catalog key.
 */
#pragma once
#include "../store/store_fixture.h"
#include "../support/step_builders.h"
#include "app/dialogs.h"
#include "app/router.h"
#include "app/services.h"
#include "app/toasts.h"
#include "i18n/catalog.h"
#include "recording/recording_cursor.h"
#include "store/queries.h"
#include "store/session_ops.h"
#include "store/step_ops.h"
#include "store/workflow_ops.h"
#include "store/workflow_queries.h"
#include "workflow/ui/workflow_page.h"
#include "workflow/ui/workflow_section.h"
#include "workflow/workflow_templates.h"

#include <gtest/gtest.h>
#include <memory>
#include <QApplication>
#include <QCoreApplication>

namespace taktora::test {

// Shell services over a temporary store, in English, and a workflow section in a window.
class WorkflowUiTest : public ::testing::Test {
protected:
    // Runs before every test, so texts and accessible names resolve in English.
    void SetUp() override { i18n::Catalog::instance().setLanguage(QStringLiteral("en")); }

    // Three rounds let events posted while handling an earlier round, and widgets queued with
    // deleteLater, be processed before the test checks anything.
    static void settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // Replaces and destroys any previous section. The height is fixed at 1400 and the caller picks
    // the width.
    workflow::WorkflowSection& openSection(int width = 1100) {
        section = std::make_unique<workflow::WorkflowSection>(services, db);
        section->resize(width, 1400);
        section->show();
        settle();
        return *section;
    }

    workflow::WorkflowPage& page() {
        auto* p = section->workflowPage();
        // EXPECT_NE records a failure but does not stop the test.
        EXPECT_NE(p, nullptr);
        return *p;
    }

    // Builds a workflow from the "production" template with English texts and returns its id.
    Id productionTemplate() {
        return workflow::createFromTemplate(db, *workflow::findTemplate(QStringLiteral("production")),
                                            QStringLiteral("en"));
    }

    // A session whose two steps average 12.34 s and 20 s.
    Id timedSession(const QString& name = QStringLiteral("Valve assembly")) {
        const Id id = createSession(db, {name, QStringLiteral("2026-03-04"), {}, {}});
        // Average: (12000 + 12680) / 2 = 12340 ms, which is 12.34 s.
        setStepTimes(db, addStep(db, id, 0, QStringLiteral("pick")), rec({12000, 12680}));
        // kEmpty is left out of the average, so (20000 + 20000) / 2 gives 20 s.
        setStepTimes(db, addStep(db, id, 1, QStringLiteral("press")), rec({20000, kEmpty, 20000}));
        return id;
    }

    template <class T> T* child(QWidget* root, const QString& objectName) {
        return root->findChild<T*>(objectName);
    }

    TempStore store;
    Database& db = *store.db;
    Toaster toaster;
    Router router;
    RecordingCursor cursor;
    // Members initialize in declaration order, so store, toaster, router and cursor already exist
    // when services is built from them.
    ShellServices services{store.prefs, toaster, router, cursor, {}};
    // Declared last, so it is destroyed first, while the services and store it uses still exist.
    std::unique_ptr<workflow::WorkflowSection> section;
};

} // namespace taktora::test

#include "workflow/ui/block_card_item.h"
#include "workflow/ui/canvas_button_item.h"
#include "workflow/ui/flow_arrow_item.h"
#include "workflow/ui/flow_canvas.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

namespace taktora::test {

// The first button under `root` that assistive technology calls `name`.
inline QAbstractButton* named(QWidget* root, const QString& name) {
    // findChildren searches recursively, and the first match in its order wins. Returns null if no
    // button matches.
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>())
        if (b->accessibleName() == name)
            return b;
    return nullptr;
}

// Clicks a button or card on the canvas where it is drawn.
inline void clickItem(workflow::FlowCanvas* canvas, QGraphicsItem* item) {
    // Clicks at the item's scene position, its origin, mapped into viewport coordinates.
    QTest::mouseClick(canvas->viewport(), Qt::LeftButton, {}, canvas->mapFromScene(item->scenePos()));
}

// Pointer events on the canvas in canvas (scene) coordinates.
inline void pointer(workflow::FlowCanvas* canvas, QEvent::Type type, const QPointF& scenePos,
                    Qt::MouseButton button, Qt::MouseButtons held) {
    // The event goes straight to the viewport and is handled synchronously. For a drag move,
    // button is NoButton and held is LeftButton.
    const QPointF local = canvas->mapFromScene(scenePos);
    QMouseEvent event(type, local, canvas->viewport()->mapToGlobal(local), button, held, Qt::NoModifier);
    QApplication::sendEvent(canvas->viewport(), &event);
}

// Every visible control without an accessible name, and every visible text
// that is a catalog key (a text the catalogs lack).
inline QStringList unnamedOrUntranslated(const QWidget& root) {
    // Matches "workflow.title" and "app:foo.bar", but not "Save" (no dotted segment) or "12.34 s"
    // (starts with a digit).
    static const QRegularExpression keyPath(
        QStringLiteral("^([a-z]+:)?[a-z][A-Za-z0-9]*(\\.[A-Za-z0-9_]+)+$"));
    QStringList out;
    for (const QWidget* w : root.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&root))
            continue;
        const bool control = qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
                             qobject_cast<const QComboBox*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
                             qobject_cast<const QAbstractItemView*>(w);
        const QWidget* owner = w->parentWidget();
        const bool inner =
            owner && (qobject_cast<const QComboBox*>(owner) || qobject_cast<const QAbstractSpinBox*>(owner));
        // Controls that cannot take focus are not reported.
        if (control && !inner && w->focusPolicy() != Qt::NoFocus && w->accessibleName().trimmed().isEmpty())
            out << QStringLiteral("unnamed %1(%2)")
                       .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
        QString text;
        if (const auto* l = qobject_cast<const QLabel*>(w))
            text = l->text();
        else if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            text = b->text();
        // Only labels and buttons are checked for key text. Every widget's accessible name is
        // checked.
        if (keyPath.match(text.trimmed()).hasMatch())
            out << QStringLiteral("key %1").arg(text);
        if (keyPath.match(w->accessibleName().trimmed()).hasMatch())
            out << QStringLiteral("key name %1").arg(w->accessibleName());
    }
    return out;
}

} // namespace taktora::test

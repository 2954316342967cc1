/*
 * Gives the coaching page's tests a naming check and a fixture that builds the page over the
 * session fixture's temporary store. namingProblems walks every child widget visible under a root
 * and reports two things: focusable controls that have no accessible name, and shown texts that
 * look like dotted catalog keys. CoachingUiTest pins the wall clock in SetUp and clears it in
 * TearDown. makePage also pins the controller's idea of today, so both time sources stay fixed for
 * a test. addReflection saves through saveReflection, while insertRaw writes the JSON straight
 * into the reflections table. click checks that the widget can be clicked, clicks it and settles.
 */
#pragma once
#include "../session_ui/session_fixture.h"
#include "app/dialogs.h"
#include "coaching/ui/coaching_page.h"
#include "store/clock.h"
#include "store/reflection_ops.h"
#include "store/reflection_queries.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

namespace taktora::test {

// Visible controls without an accessible name, and texts that are catalog keys a
// language lacks (the lookup shows the key itself).
inline QStringList namingProblems(const QWidget& root) {
    // An optional lowercase prefix ending in a colon, then a lowercase-led word and at least one
    // dot-separated segment. For example, "coaching.title" and "ui:coaching.title" match, but
    // "Next Step" (space) and "Reflect" (no dot) do not.
    static const QRegularExpression keyPath(
        QStringLiteral("^([a-z]+:)?[a-z][A-Za-z0-9]*(\\.[A-Za-z0-9_]+)+$"));
    QStringList out;
    for (const QWidget* w : root.findChildren<QWidget*>()) {
        // isVisibleTo judges visibility relative to root, so the check works whether or not root
        // is on screen, and it skips widgets hidden by any ancestor below root.
        if (!w->isVisibleTo(&root))
            continue;
        const bool control = qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
                             qobject_cast<const QPlainTextEdit*>(w) ||
                             qobject_cast<const QAbstractItemView*>(w);
        // Only focusable controls must be named. A name made only of spaces counts as missing
        // because it is trimmed first.
        if (control && w->focusPolicy() != Qt::NoFocus && w->accessibleName().trimmed().isEmpty())
            out << QStringLiteral("unnamed %1(%2)")
                       .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
        // Tooltips and accessible texts are checked on every visible widget, not just controls.
        // The type-specific texts are added below.
        QStringList texts{w->toolTip(), w->accessibleName(), w->accessibleDescription()};
        if (const auto* l = qobject_cast<const QLabel*>(w))
            texts << l->text();
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            texts << b->text();
        if (const auto* e = qobject_cast<const QLineEdit*>(w))
            texts << e->placeholderText();
        if (const auto* e = qobject_cast<const QPlainTextEdit*>(w))
            texts << e->placeholderText();
        // Each text is trimmed before matching, so a key with padding is still reported. An empty
        // text never matches, because the pattern needs at least one dot.
        for (const QString& t : texts)
            if (keyPath.match(t.trimmed()).hasMatch())
                out << QStringLiteral("key shown: %1").arg(t);
    }
    return out;
}

// The coaching page over a temporary store, in English, on a fixed day.
class CoachingUiTest : public SessionUiTest {
protected:
    void SetUp() override {
        SessionUiTest::SetUp();
        // A fixed clock value makes every time stamp the code takes during a test the same.
        setWallClockForTesting([] { return std::int64_t(1'772'000'000'000); });
    }
    void TearDown() override { setWallClockForTesting(nullptr); }

    std::unique_ptr<CoachingPage> makePage(Id sessionId = 0, int width = 1100, int height = 900) {
        auto page = std::make_unique<CoachingPage>(services, *store.db, sessionId);
        // The controller's today is pinned on its own; the wall clock set in SetUp does not reach
        // it.
        page->controller().setToday([] { return QStringLiteral("2026-03-04"); });
        page->resize(width, height);
        page->show();
        // Settling after show lets layout and queued updates finish before a test reads the page.
        settle();
        return page;
    }

    Id addReflection(const QString& date, const QString& target, Id sessionId = 0) {
        Reflection r;
        r.date = date;
        r.sessionId = sessionId;
        r.targetState = target;
        return saveReflection(*store.db, r);
    }

    // Stores a record as an import would, without cleaning its texts.
    Id insertRaw(const Json& record) { return store.db->insert("reflections", record); }

    // An ASSERT in a helper returns only from the helper. The failure is still recorded and the
    // test goes on, so a later check may fail too.
    static void click(QWidget* w) {
        ASSERT_TRUE(w);
        // The object name is streamed out so a failed assert names the widget.
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
        ASSERT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        QTest::mouseClick(w, Qt::LeftButton);
        settle();
    }
};

} // namespace taktora::test

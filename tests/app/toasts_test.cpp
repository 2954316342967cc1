/*
 * Tests the toast queue, its widget layer, and how AppRoot keeps toasts across restarts of the
 * interface. Toaster can take a clock callback, so most tests set the time by hand and call
 * expireDue themselves to check lifetimes to the millisecond; one test uses the real clock and
 * timer. ToastLayer shows one widget per toast and removes a toast through its close button or a
 * click on it. The AppRoot tests check that a restart destroys the old shell, rebuilds at the same
 * location, keeps the queued toast and skips the splash.
 */
#include "app/app_root.h"
#include "app/page_registry.h"
#include "app/shell.h"
#include "app/toast_layer.h"
#include "app/toasts.h"
#include "store/preferences.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace taktora;

// With the clock at 1000, a toast lives 3500 ms. At 4499 one millisecond remains, and the next
// expiry becomes 1. At 4500 the toast goes, removed is emitted with its id, and -1 then means no
// timer is needed.
TEST(Toaster, ExpiresExactlyAfterItsLifetime) {
    qint64 now = 1000;
    Toaster toaster([&now] { return now; });
    QSignalSpy removed(&toaster, &Toaster::removed);
    const int id = toaster.show(QStringLiteral("Saved"), ToastKind::Success);
    EXPECT_EQ(toaster.nextExpiryInMs(), 3500);
    now += 3499;
    toaster.expireDue();
    ASSERT_EQ(toaster.toasts().size(), 1u);
    EXPECT_EQ(toaster.nextExpiryInMs(), 1) << "the timer is re-armed for the remaining time";
    now += 1;
    toaster.expireDue();
    EXPECT_TRUE(toaster.toasts().empty());
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(0).toInt(), id);
    EXPECT_EQ(toaster.nextExpiryInMs(), -1);
}

// Two toasts shown at the same instant still get distinct ids and keep the order in which they
// were created.
TEST(Toaster, ToastsCreatedAtOnceGetDistinctIdsAndExpireInOrder) {
    qint64 now = 0;
    Toaster toaster([&now] { return now; });
    const int a = toaster.show(QStringLiteral("one"));
    const int b = toaster.show(QStringLiteral("two"), ToastKind::Error);
    EXPECT_NE(a, b);
    ASSERT_EQ(toaster.toasts().size(), 2u);
    EXPECT_EQ(toaster.toasts()[0].message, QStringLiteral("one"));
    EXPECT_EQ(toaster.toasts()[1].kind, ToastKind::Error);

    // Trace: a and b expire at 3500 and c at 5500. Once a is dismissed, only b expires at 3500,
    // and c remains alone.
    now = 2000;
    const int c = toaster.show(QStringLiteral("three"));
    toaster.dismiss(a);
    now = 3500;
    toaster.expireDue();
    ASSERT_EQ(toaster.toasts().size(), 1u);
    EXPECT_EQ(toaster.toasts()[0].id, c);
}

TEST(Toaster, RealTimerRemovesTheToast) {
    Toaster toaster;
    toaster.show(QStringLiteral("short lived"));
    // The toast is still present after 3.3 s and must be gone within the following 1.5 s, which
    // brackets the 3500 ms lifetime.
    EXPECT_FALSE(QTest::qWaitFor([&] { return toaster.toasts().empty(); }, 3300));
    EXPECT_TRUE(QTest::qWaitFor([&] { return toaster.toasts().empty(); }, 1500));
}

TEST(ToastLayer, CloseButtonAndClickRemoveTheToast) {
    QWidget host;
    host.resize(800, 600);
    qint64 now = 0;
    Toaster toaster([&now] { return now; });
    ToastLayer layer(toaster, &host);
    host.show();
    // The markup must appear literally, as plain text, so the content of a message does not format
    // the label.
    const int first = toaster.show(QStringLiteral("<b>plain</b>"));
    const int second = toaster.show(QStringLiteral("second"), ToastKind::Success);
    ToastWidget* w1 = layer.widgetFor(first);
    ToastWidget* w2 = layer.widgetFor(second);
    ASSERT_TRUE(w1 && w2);
    bool plain = false;
    for (QLabel* label : w1->findChildren<QLabel*>())
        plain |= label->text() == QStringLiteral("<b>plain</b>") && label->textFormat() == Qt::PlainText;
    EXPECT_TRUE(plain) << "message shown as plain text";
    // Older toasts sit above newer ones, and the layer reaches to within 40 px of the host's right
    // edge.
    EXPECT_LT(w1->geometry().top(), w2->geometry().top()) << "older toasts above newer ones";
    EXPECT_EQ(w1->closeButton()->accessibleName(), QStringLiteral("Close"));
    EXPECT_GE(layer.geometry().right(), host.width() - 40) << "at the right edge";

    QTest::mouseClick(w1->closeButton(), Qt::LeftButton);
    ASSERT_EQ(toaster.toasts().size(), 1u);
    EXPECT_EQ(toaster.toasts()[0].id, second);
    // A click anywhere on the body of a toast removes it as well.
    QTest::mouseClick(w2, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_TRUE(toaster.toasts().empty());
}

TEST(AppRoot, ToastSurvivesRestartingTheInterface) {
    QTemporaryDir dir;
    Preferences prefs(dir.filePath(QStringLiteral("prefs.ini")));
    prefs.setOnboarded(); // no introduction over the window
    PageRegistry registry;
    AppRoot::Options options;
    options.splash = false;
    // The splash is turned off and the interface starts at an address with a query, so the test
    // can check that the query survives a restart.
    options.initialLocation = QStringLiteral("/times?x=1");
    AppRoot root(prefs, registry, options);
    root.resize(1000, 700);
    root.show();
    QPointer<Shell> before = root.shell();
    ASSERT_TRUE(before);
    before->services().toast(QStringLiteral("Restored"), ToastKind::Success);
    // The old shell is deleted later, hence the wait on the QPointer. The new shell must return to
    // the same location, query included, and the toast, reached through the root's own toaster,
    // must still be there.
    before->services().restartInterface();
    EXPECT_TRUE(QTest::qWaitFor([&] { return before.isNull(); }, 1000)) << "the old interface is gone";
    ASSERT_TRUE(root.shell());
    EXPECT_EQ(root.shell()->router().current().toString(), QStringLiteral("/times?x=1"));
    ASSERT_EQ(root.toaster().toasts().size(), 1u);
    EXPECT_EQ(root.toaster().toasts()[0].message, QStringLiteral("Restored"));
}

TEST(AppRoot, RestartingTheInterfaceShowsNoSplash) {
    QTemporaryDir dir;
    Preferences prefs(dir.filePath(QStringLiteral("prefs.ini")));
    prefs.setOnboarded(); // no introduction over the window
    PageRegistry registry;
    AppRoot root(prefs, registry, AppRoot::Options{});
    root.resize(1000, 700);
    root.show();
    // With default options the first start shows the splash, and the shell appears within a
    // second. A restart then builds a new shell without the splash.
    ASSERT_TRUE(root.splash()) << "a start of the program greets with the splash";
    ASSERT_TRUE(QTest::qWaitFor([&] { return root.shell() != nullptr; }, 1000));
    QPointer<Shell> before = root.shell();
    root.restartInterface();
    ASSERT_TRUE(QTest::qWaitFor([&] { return before.isNull(); }, 1000));
    EXPECT_TRUE(root.shell());
    EXPECT_FALSE(root.splash()) << "a rebuild after restore or import goes straight to the pages";
}

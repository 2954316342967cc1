// Screen readers and UI automation find controls by their accessible name:
// every visible control of the main screens and dialogs must carry one, and
// no visible text may be a catalog key that a language lacks.
#include "../analysis/demo_recording.h"
#include "../session_ui/session_fixture.h"
#include "analysis/ui/chart_dialog.h"
#include "analysis/ui/chart_host.h"
#include "app/language_dialog.h"
#include "app/page_registry.h"
#include "app/shell.h"
#include "exchange/ui/export_dialog.h"
#include "recording/recording_cursor.h"
#include "recording/ui/recorder_panel.h"
#include "recording/ui/recording_view.h"
#include "session/ui/session_list_page.h"
#include "session/ui/session_page.h"
#include "store/queries.h"
#include "store/record_codec.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>

namespace taktora {
namespace {

// Counts as a control: buttons, line edits, combo boxes, spin boxes, rich and plain text editors,
// and sliders; scroll bars are excluded even though they are sliders.
bool isControl(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           (qobject_cast<const QAbstractSlider*>(w) && !w->inherits("QScrollBar"));
}

// "ClassName(objectName) at x,y" for every visible control without a name.
QStringList unnamedControls(const QWidget& root, int& checked) {
    QStringList out;
    checked = 0;
    for (const QWidget* w : root.findChildren<QWidget*>()) {
        // Only controls that are visible within root and can take focus are checked; isVisibleTo
        // judges visibility relative to root, not to the whole screen.
        if (!isControl(w) || !w->isVisibleTo(&root) || w->focusPolicy() == Qt::NoFocus)
            continue;
        // The text field inside a spin box or combo box is named through its owner.
        const QWidget* owner = w->parentWidget();
        if (owner && (qobject_cast<const QAbstractSpinBox*>(owner) || qobject_cast<const QComboBox*>(owner)))
            continue;
        // checked lets callers assert that the scan saw at least one control, so an empty screen
        // cannot pass by accident.
        ++checked;
        if (w->accessibleName().trimmed().isEmpty()) {
            // The position relative to root helps find an unnamed control that also has no object
            // name.
            const QPoint at = w->mapTo(&root, QPoint(0, 0));
            out << QStringLiteral("%1(%2) at %3,%4")
                       .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                       .arg(at.x())
                       .arg(at.y());
        }
    }
    return out;
}

// A text that is a catalog key path ("summaryTable.savingsDesc") is a text the
// catalogs lack: the lookup falls back to the key itself.
QStringList rawKeys(const QWidget& root) {
    // Matches an optional lower-case prefix with a colon, then a lower-camel first segment and at
    // least one dotted segment, such as workflow:templates.office.name or
    // summaryTable.savingsDesc; ordinary sentences with spaces never match.
    static const QRegularExpression keyPath(
        QStringLiteral("^([a-z]+:)?[a-z][A-Za-z0-9]*(\\.[A-Za-z0-9_]+)+$"));
    QStringList out;
    auto check = [&](const QWidget* w, const QString& text) {
        // The text is trimmed, so surrounding whitespace cannot hide a key.
        if (keyPath.match(text.trimmed()).hasMatch())
            out << QStringLiteral("%1: %2").arg(QString::fromLatin1(w->metaObject()->className()), text);
    };
    for (const QWidget* w : root.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&root))
            continue;
        if (const auto* l = qobject_cast<const QLabel*>(w))
            check(w, l->text());
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            check(w, b->text());
        if (const auto* e = qobject_cast<const QLineEdit*>(w))
            check(w, e->placeholderText());
        // The tooltip, accessible name and description are checked on every visible widget, not
        // only on controls.
        check(w, w->toolTip());
        check(w, w->accessibleName());
        check(w, w->accessibleDescription());
    }
    return out;
}

// "ClassName(objectName): text" for every visible label showing a value (a
// text with a digit: times, totals, counts) that assistive technology does
// not hear: neither its accessible name nor its description holds the text.
QStringList unexposedValues(const QWidget& root, int& checked) {
    static const QRegularExpression digit(QStringLiteral("\\d"));
    QStringList out;
    checked = 0;
    for (const QLabel* label : root.findChildren<QLabel*>()) {
        const QString shown = label->text().trimmed();
        // Rich-text labels are skipped because their text() holds markup, which would never appear
        // word for word in what is heard.
        if (!label->isVisibleTo(&root) || shown.isEmpty() || !shown.contains(digit) ||
            label->textFormat() == Qt::RichText)
            continue;
        ++checked;
        // const_cast is needed only because queryAccessibleInterface takes a non-const object.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(const_cast<QLabel*>(label));
        // Name and description are joined with a newline, so a value found in either one counts: a
        // label 3min whose name is Total cycle time: 3min passes.
        const QString heard =
            a ? a->text(QAccessible::Name) + QLatin1Char('\n') + a->text(QAccessible::Description)
              : QString();
        if (!heard.contains(shown))
            out << QStringLiteral("%1(%2): %3")
                       .arg(QString::fromLatin1(label->metaObject()->className()), label->objectName(),
                            shown);
    }
    return out;
}

// Painted items (cards and their buttons drawn by a delegate) are no widgets:
// walk what assistive technology sees of the item views instead. Every item
// and every button in it needs a name, and no name or description may be a
// catalog key.
QStringList unnamedItems(const QWidget& root, int& checked) {
    static const QRegularExpression keyPath(
        QStringLiteral("^([a-z]+:)?[a-z][A-Za-z0-9]*(\\.[A-Za-z0-9_]+)+$"));
    QStringList out;
    // A std::function is used rather than a plain lambda so the walk can call itself for nested
    // children.
    std::function<void(QAccessibleInterface*, const QString&)> walk = [&](QAccessibleInterface* item,
                                                                          const QString& where) {
        for (int i = 0; i < item->childCount(); ++i) {
            QAccessibleInterface* child = item->child(i);
            if (!child)
                continue;
            // The path is the view's object name followed by child indices, such as list/2/1 for
            // the second child of the third item.
            const QString at = QStringLiteral("%1/%2").arg(where).arg(i);
            // Every item and every nested button is counted, which is why four session cards with
            // two buttons each give 12.
            ++checked;
            const QString name = child->text(QAccessible::Name);
            if (name.trimmed().isEmpty())
                out << QStringLiteral("unnamed item %1 (role %2)").arg(at).arg(int(child->role()));
            for (const QString& text : {name, child->text(QAccessible::Description)}) {
                if (keyPath.match(text.trimmed()).hasMatch())
                    out << QStringLiteral("catalog key at %1: %2").arg(at, text);
            }
            walk(child, at);
        }
    };
    // Each visible item view is checked for a name of its own and then walked; views without an
    // accessibility interface are skipped.
    for (QAbstractItemView* view : root.findChildren<QAbstractItemView*>()) {
        if (!view->isVisibleTo(&root))
            continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
        if (!iface)
            continue;
        if (view->accessibleName().trimmed().isEmpty())
            out << QStringLiteral("unnamed item view %1").arg(view->objectName());
        walk(iface, view->objectName());
    }
    return out;
}

class ControlNames : public test::SessionUiTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The language is set after the base setup, so every page built in the test uses the catalog
    // for the parameter.
    void SetUp() override {
        SessionUiTest::SetUp();
        i18n::Catalog::instance().setLanguage(QString::fromLatin1(GetParam()));
    }
    // Restores English so that later tests do not inherit the language this test switched to.
    void TearDown() override { i18n::Catalog::instance().setLanguage(QStringLiteral("en")); }

    // Three steps, each with three current times and one archived recording of two times, so the
    // pages have values to show.
    Id sessionWithTimes() {
        const Id id = addSession(QStringLiteral("Montage"), QStringLiteral("2026-02-25"),
                                 QStringLiteral("Anna"), QStringLiteral("Ben"));
        for (int s = 0; s < 3; ++s) {
            const Id step = addStep(*store.db, id, s, QStringLiteral("Schritt %1").arg(s + 1));
            updateStep(*store.db, step,
                       Json{{"measurements", measurementListToJson(test::timesToList({10.5, 11.2, 9.8}))},
                            {"previousRecordings",
                             Json::array({measurementListToJson(test::timesToList({12, 13}))})}});
        }
        return id;
    }

    void expectAllNamed(QWidget& root, const char* what) {
        // A fixed size makes the layout settle the same way in every run and in both languages.
        root.resize(1100, 1600);
        root.show();
        settle();
        int checked = 0;
        EXPECT_EQ(unnamedControls(root, checked).join(QStringLiteral("; ")).toStdString(), "") << what;
        // Guards against a root that shows no controls, where an empty list of unnamed ones would
        // prove nothing.
        EXPECT_GT(checked, 0) << what;
        EXPECT_EQ(rawKeys(root).join(QStringLiteral("; ")).toStdString(), "") << what;
    }
};

TEST_P(ControlNames, HomeScreenEmptyAndWithSessions) {
    {
        // Scoped so the empty page is destroyed before sessions are added and a fresh page reads
        // them.
        SessionListPage empty(services, *store.db);
        expectAllNamed(empty, "empty home screen");
    }
    for (int i = 0; i < 4; ++i)
        addSession(QStringLiteral("Prozess %1").arg(i), QStringLiteral("2026-02-25"), QStringLiteral("Anna"),
                   i % 2 ? QStringLiteral("Ben") : QString());
    SessionListPage home(services, *store.db);
    expectAllNamed(home, "home screen with search");
    int items = 0;
    EXPECT_EQ(unnamedItems(home, items).join(QStringLiteral("; ")).toStdString(), "") << "session cards";
    EXPECT_EQ(items, 4 * 3) << "four cards, each with a pencil and a bin";
    home.pressNew();
    settle();
    expectAllNamed(home, "home screen with the new-session form");
}

TEST_P(ControlNames, SessionPageIdleRecordingAndDone) {
    SessionPage page(services, *store.db, sessionWithTimes());
    double now = 1e6;
    // A controllable clock: advancing now by 5000 before the tap records a time without real
    // waiting.
    page.recordingView()->setClock([&now] { return now; });
    expectAllNamed(page, "session page idle");
    page.toggleEditForm();
    settle();
    expectAllNamed(page, "session page with the edit form");
    // Closed again so the recording checks below run on the page without the edit form.
    page.toggleEditForm();

    RecorderPanel* panel = page.recordingView()->recorderPanel();
    panel->pressGo();
    settle();
    now += 5000;
    panel->tap();
    settle();
    expectAllNamed(page, "session page recording");
    panel->pressStop();
    settle();
    expectAllNamed(page, "session page done");
}

TEST_P(ControlNames, Dialogs) {
    const Id id = sessionWithTimes();
    SessionPage page(services, *store.db, id);
    // The page is shown first, so the export dialog has a visible parent.
    page.show();
    settle();
    ExportDialog exportDialog(services, *store.db, *readSession(*store.db, id), readSteps(*store.db, id),
                              &page);
    expectAllNamed(exportDialog, "export dialog");

    analysis::ChartDialog created(*store.db, id, std::nullopt, 0, false);
    expectAllNamed(created, "new chart dialog");
    analysis::ChartConfig existing;
    existing.id = 3;
    existing.name = QStringLiteral("Zeiten");
    analysis::ChartDialog edit(*store.db, id, existing, 1, true);
    expectAllNamed(edit, "edit chart dialog");

    analysis::ChartHost host;
    host.setData({test::demoSteps(), true, test::demoRecordingName, std::nullopt, std::nullopt});
    host.setConfig(existing);
    // No-op handlers, because the test only inspects names and not what the pickers do.
    host.setHandlers([](const QString&, const QString&) {}, [](const QString&) {});
    expectAllNamed(host, "chart host with pickers");
}

TEST_P(ControlNames, ShellWideNarrowAndOverlays) {
    PageRegistry registry;
    RecordingCursor cursor;
    Shell shell(store.prefs, registry, toaster, cursor, QStringLiteral("/"));
    expectAllNamed(shell, "shell header");
    shell.openHelp();
    settle();
    expectAllNamed(shell, "shell with the help panel");
    shell.openLanguagePicker();
    settle();
    expectAllNamed(shell, "shell with the language picker");
    // The dialog is closed before the resize, so the last check sees only the shell.
    shell.languageDialog()->close();
    // At 560 pixels wide the check targets the bottom navigation, and only unnamed controls are
    // checked there, not catalog keys.
    shell.resize(560, 800);
    settle();
    int checked = 0;
    EXPECT_EQ(unnamedControls(shell, checked).join(QStringLiteral("; ")).toStdString(), "")
        << "bottom navigation";
}

TEST_P(ControlNames, ShownValuesReachAssistiveTechnology) {
    SessionPage page(services, *store.db, sessionWithTimes());
    double now = 1e6;
    page.recordingView()->setClock([&now] { return now; });
    page.resize(1100, 1600);
    page.show();
    settle();
    auto expectExposed = [&](const char* what) {
        // Settles first, because the shown values change after each recorder action.
        settle();
        int checked = 0;
        EXPECT_EQ(unexposedValues(page, checked).join(QStringLiteral("; ")).toStdString(), "") << what;
        EXPECT_GT(checked, 0) << what;
    };
    expectExposed("session page idle");
    RecorderPanel* panel = page.recordingView()->recorderPanel();
    panel->pressGo();
    now += 5000;
    panel->tap();
    expectExposed("session page recording");
    panel->pressStop();
    expectExposed("session page done");
}

// Runs every test once per language; the name generator turns the parameter into the test name
// suffix, such as de or en.
INSTANTIATE_TEST_SUITE_P(Languages, ControlNames, ::testing::Values("de", "en"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace taktora

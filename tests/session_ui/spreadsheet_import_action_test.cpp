/*
 * Runs the spreadsheet import action with a stub reader in place of a real file. importSpreadsheet
 * reports busy through busyFlag and finishes later in the event loop, so each test waits with
 * QTest::qWaitFor before checking the store, the route and the toasts. A good two-step sheet must
 * open the new session with no toast and no restart; a sheet cut below five rows must show the
 * error in a toast and store nothing.
 */
#include "app/dialogs.h"
#include "exchange/ui/data_actions.h"
#include "session_fixture.h"
#include "store/error.h"

#include <QTest>

namespace taktora {
namespace {

using exchange::SheetBook;
using exchange::SheetValue;

SheetValue text(const char* t) {
    return QString::fromUtf8(t);
}

// A recording sheet of two steps, as the reader delivers it.
SheetBook twoSteps() {
    // Six rows: a title row, a date row with one more value in column 11, an empty row, the header
    // and two numbered steps with start, end and delta values.
    return {{{QStringLiteral("Prozessschrittaufnahme"),
              {{text("Prozessschrittaufnahme")},
               {text("Aufnahmedatum:"), text("2026-02-18"), {}, {}, {}, {}, {}, {}, {}, {}, text("Linie 4")},
               {},
               {text("Nr"), text("Prozessschritt"), text("Z1 Start"), text("Z1 Ende"), text("Z1 Delta")},
               {SheetValue(0.0), text("Greifen"), SheetValue(0.0), SheetValue(1.5), SheetValue(1.5)},
               {SheetValue(1.0), text("Fügen"), SheetValue(1.5), SheetValue(4.0), SheetValue(2.5)}}}}};
}

class SpreadsheetImportAction : public test::SessionUiTest {
protected:
    int restarts = 0;
    std::vector<bool> busy;
    // The last member gets an empty first entry and a callback that counts its calls in restarts,
    // which the success test expects to stay 0.
    ShellServices shell{store.prefs, toaster, router, cursor, {{}, [this] { ++restarts; }}};
    std::function<void(bool)> busyFlag = [this](bool b) { busy.push_back(b); };

    // Done once busy has been reported at least once and the last report was false.
    bool finished() const { return !busy.empty() && !busy.back(); }
};

TEST_F(SpreadsheetImportAction, OpensTheNewSessionWithoutAToast) {
    const QString path = store.dir.filePath(QStringLiteral("Linie.xlsx"));
    exchange::SheetReader reader = [](const QString&) { return twoSteps(); };
    dataActions::importSpreadsheet(shell, *store.db, path, reader, busyFlag);
    ASSERT_TRUE(QTest::qWaitFor([this] { return finished(); }, 20'000));
    settle();

    ASSERT_EQ(store.db->count("sessions"), 1);
    const Id id = store.db->all("sessions").front()["id"].get<Id>();
    EXPECT_EQ(router.current().path, QStringLiteral("/session/%1").arg(id));
    EXPECT_EQ(store.db->count("steps"), 2);
    EXPECT_TRUE(toastTexts().empty());
    EXPECT_EQ(restarts, 0);
    EXPECT_TRUE(busy.front());
}

TEST_F(SpreadsheetImportAction, AFailureShowsWhyAndStoresNothing) {
    const QString path = store.dir.filePath(QStringLiteral("Kurz.csv"));
    exchange::SheetReader reader = [](const QString&) {
        SheetBook book = twoSteps();
        // Keeps only the title, date, empty and header rows, one short of the five the error
        // message asks for.
        book.sheets.front().rows.resize(4);
        return book;
    };
    dataActions::importSpreadsheet(shell, *store.db, path, reader, busyFlag);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !toastTexts().empty(); }, 20'000));
    settle();
    EXPECT_EQ(toastTexts().back(),
              QStringLiteral("Import failed: Excel file has too few rows (min. 5 expected)"));
    EXPECT_EQ(store.db->count("sessions"), 0);
    EXPECT_EQ(router.current().path, QStringLiteral("/"));
    // Busy must be switched on and then off exactly once, even on failure.
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));
}

} // namespace
} // namespace taktora

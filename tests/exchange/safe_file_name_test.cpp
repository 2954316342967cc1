/*
 * Checks that safeFileName turns any proposed name into one usable file name, and that saveFile
 * replaces a file's whole content and names the path when it cannot write. A table of name cases
 * feeds one parameterised test, and two standalone tests cover the length cut and saving.
 */
#include "exchange/safe_file_name.h"
#include "exchange/save_file.h"
#include "store/error.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using namespace taktora;
using namespace taktora::exchange;

namespace {

// One table row: the name passed in and the exact name safeFileName must return for it.
struct NameCase {
    const char* proposed;
    const char* expected;
};

class SafeFileNameTest : public ::testing::TestWithParam<NameCase> {};

} // namespace

TEST_P(SafeFileNameTest, BecomesOneValidName) {
    EXPECT_EQ(safeFileName(QString::fromUtf8(GetParam().proposed)), QString::fromUtf8(GetParam().expected));
}

// The cases cover these rules: forbidden and control characters each become an underscore.
// Trailing dots and spaces are dropped. Empty and dot-only names become one underscore. Reserved
// device names get an underscore prefix whatever their case or extension. Near misses such as COM0
// and CONSOLE, and non-ASCII text, stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Table, SafeFileNameTest,
    ::testing::Values(NameCase{"Taktora_Montage_2026-03-04.json", "Taktora_Montage_2026-03-04.json"},
                      NameCase{"a<b>c:d\"e/f\\g|h?i*j.json", "a_b_c_d_e_f_g_h_i_j.json"},
                      NameCase{"tab\there\nnew\x7f.json", "tab_here_new_.json"},
                      NameCase{"../../etc/passwd", ".._.._etc_passwd"}, NameCase{"name. . ", "name"},
                      NameCase{"..", "_"}, NameCase{".", "_"}, NameCase{"", "_"}, NameCase{"CON", "_CON"},
                      NameCase{"con.json", "_con.json"}, NameCase{"Nul .txt", "_Nul .txt"},
                      NameCase{"COM1.json", "_COM1.json"}, NameCase{"lpt9", "_lpt9"},
                      NameCase{"COM0.json", "COM0.json"}, NameCase{"CONSOLE.json", "CONSOLE.json"},
                      NameCase{"Prüfung – Linie 3 (Früh).json", "Prüfung – Linie 3 (Früh).json"}));

// The input is 300 characters plus the extension, which is over the limit. The result must be
// exactly 200 characters and still end in x.json, so the cut falls on the stem and the extension
// survives.
TEST(SafeFileName, ALongNameIsCutAndKeepsItsExtension) {
    const QString name = safeFileName(QString(300, QLatin1Char('x')) + QStringLiteral(".json"));
    EXPECT_EQ(name.size(), 200);
    EXPECT_TRUE(name.endsWith(QStringLiteral("x.json")));
}

TEST(SaveFile, ReplacesTheFileWholeAndNamesItWhenItCannot) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.json"));
    // The first text is longer than the second, so any tail of the old content left in the file
    // would show up in the read below.
    saveFile(path, "first version, longer");
    saveFile(path, "second");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "second");
    try {
        // The directory does not exist, so saving must throw an Error whose message names the
        // file.
        saveFile(dir.filePath(QStringLiteral("missing/b.json")), "x");
        ADD_FAILURE() << "saved";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("b.json"))) << e.message().toStdString();
    }
}

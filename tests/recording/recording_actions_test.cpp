/*
 * Checks renaming one archived recording. renameArchive trims the answer and does nothing for a
 * blank answer or the current name; otherwise it stores the name at the archive's index and fills
 * the earlier slots with empty names. archiveName returns a stored name or calls the fallback with
 * the index plus one, so an empty slot 0 shows as Recording 1.
 */
#include "../store/store_fixture.h"
#include "recording/recording_actions.h"
#include "store/queries.h"
#include "store/session_ops.h"

#include <gtest/gtest.h>

using namespace taktora;

TEST(RecordingActions, RenamingAnArchivePadsTheNamesAndIgnoresBlankOrUnchangedAnswers) {
    test::TempStore store;
    const Id id =
        createSession(*store.db, NewSession{QStringLiteral("P"), QStringLiteral("2024-01-01"), {}, {}});
    Session session = *readSession(*store.db, id);
    EXPECT_FALSE(renameArchive(*store.db, session, 2, QStringLiteral("   "), QStringLiteral("Recording 3")));
    EXPECT_FALSE(
        renameArchive(*store.db, session, 2, QStringLiteral(" Recording 3 "), QStringLiteral("Recording 3")));
    EXPECT_TRUE(
        renameArchive(*store.db, session, 2, QStringLiteral(" Night shift "), QStringLiteral("Recording 3")));
    session = *readSession(*store.db, id);
    ASSERT_TRUE(session.recordingNames.has_value());
    EXPECT_EQ(*session.recordingNames, (QStringList{QString(), QString(), QStringLiteral("Night shift")}));
    auto fallback = [](int nr) { return QStringLiteral("Recording %1").arg(nr); };
    EXPECT_EQ(archiveName(session, 0, fallback), QStringLiteral("Recording 1"));
    EXPECT_EQ(archiveName(session, 2, fallback), QStringLiteral("Night shift"));
}

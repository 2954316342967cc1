#include "../store/store_fixture.h"
#include "session/session_list_model.h"
#include "store/queries.h"
#include "store/session_ops.h"

#include <gtest/gtest.h>
#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QPersistentModelIndex>
#include <QSignalSpy>

namespace taktora {
namespace {

// The model over a temporary store, checked by Qt's model tester throughout.
class SessionListModelTest : public ::testing::Test {
protected:
    Id add(const QString& process, const QString& date = QStringLiteral("2026-03-04"),
           const QString& employee = {}, const QString& coach = {}) {
        return createSession(*store.db, NewSession{process, date, employee, coach});
    }
    // Lets the live query deliver the store's writes.
    static void settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    SessionListModel& open() {
        model = std::make_unique<SessionListModel>(*store.db);
        tester = std::make_unique<QAbstractItemModelTester>(
            model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        return *model;
    }
    QStringList names() const {
        QStringList out;
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->index(r).data().toString();
        return out;
    }

    test::TempStore store;
    std::unique_ptr<SessionListModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(SessionListModelTest, RolesOfARow) {
    const Id id = add(QStringLiteral("Assembly"), QStringLiteral("2026-02-25"), QStringLiteral("Anna"),
                      QStringLiteral("Ben"));
    open();
    ASSERT_EQ(model->rowCount(), 1);
    const QModelIndex row = model->index(0);
    EXPECT_EQ(row.data(SessionListModel::IdRole).toLongLong(), id);
    EXPECT_EQ(row.data(SessionListModel::ProcessRole).toString(), QStringLiteral("Assembly"));
    EXPECT_EQ(row.data(Qt::AccessibleTextRole).toString(), QStringLiteral("Assembly"));
    EXPECT_EQ(row.data(SessionListModel::DateRole).toString(), QStringLiteral("2026-02-25"));
    EXPECT_EQ(row.data(SessionListModel::EmployeeRole).toString(), QStringLiteral("Anna"));
    EXPECT_EQ(row.data(SessionListModel::CoachRole).toString(), QStringLiteral("Ben"));
    EXPECT_TRUE(model->flags(row) & Qt::ItemIsEditable);
}

TEST_F(SessionListModelTest, FollowsTheStoreRowByRow) {
    const Id first = add(QStringLiteral("First"));
    const Id second = add(QStringLiteral("Second"));
    open();
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Second"), QStringLiteral("First")})) << "newest first";
    // Stands for the current row and a rename in progress in the view.
    const QPersistentModelIndex kept(model->index(1));
    QSignalSpy resets(model.get(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);

    add(QStringLiteral("Third"));
    settle();
    EXPECT_EQ(names(),
              (QStringList{QStringLiteral("Third"), QStringLiteral("Second"), QStringLiteral("First")}));
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 0);

    deleteSession(*store.db, second);
    settle();
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Third"), QStringLiteral("First")}));
    EXPECT_EQ(removed.count(), 1);

    renameSession(*store.db, first, QStringLiteral("First, renamed"));
    settle();
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Third"), QStringLiteral("First, renamed")}));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 1);

    EXPECT_EQ(resets.count(), 0);
    ASSERT_TRUE(kept.isValid());
    EXPECT_EQ(kept.data(SessionListModel::IdRole).toLongLong(), first);
}

TEST_F(SessionListModelTest, SearchAppliesFromFourSessions) {
    add(QStringLiteral("Montage Süd"), QStringLiteral("2026-01-10"), QStringLiteral("Jörg"));
    add(QStringLiteral("Verpackung"), QStringLiteral("2026-02-11"), {}, QStringLiteral("Kim"));
    add(QStringLiteral("Schweißen"), QStringLiteral("2026-02-20"));
    open();
    model->setSearchText(QStringLiteral("sud"));
    EXPECT_FALSE(model->searchOffered());
    EXPECT_EQ(model->rowCount(), 3) << "three sessions: no search field, so no search";

    add(QStringLiteral("Montage Nord"), QStringLiteral("2026-03-01"));
    settle();
    EXPECT_TRUE(model->searchOffered());
    EXPECT_EQ(names(), QStringList{QStringLiteral("Montage Süd")}) << "the kept text applies once offered";

    model->setSearchText(QStringLiteral("MONTAGE"));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Montage Nord"), QStringLiteral("Montage Süd")}));
    model->setSearchText(QStringLiteral("schweissen"));
    EXPECT_EQ(names(), QStringList{QStringLiteral("Schweißen")});
    model->setSearchText(QStringLiteral("2026-02"));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Schweißen"), QStringLiteral("Verpackung")}));
    EXPECT_FALSE(model->nothingMatches());
    model->setSearchText(QStringLiteral("Lackieren"));
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_TRUE(model->nothingMatches());
    EXPECT_EQ(model->totalCount(), 4);

    // A new session that passes the search appears; one that does not stays hidden.
    model->setSearchText(QStringLiteral("montage"));
    add(QStringLiteral("Montage West"));
    add(QStringLiteral("Lager"));
    settle();
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Montage West"), QStringLiteral("Montage Nord"),
                                    QStringLiteral("Montage Süd")}));
}

TEST_F(SessionListModelTest, EditingStoresATrimmedChangedName) {
    const Id id = add(QStringLiteral("Assembly"));
    open();
    const QModelIndex row = model->index(0);
    const int audits = store.db->count("auditLog");
    EXPECT_FALSE(model->setData(row, QStringLiteral("   ")));
    EXPECT_FALSE(model->setData(row, QStringLiteral(" Assembly ")));
    EXPECT_EQ(store.db->count("auditLog"), audits) << "nothing written";
    EXPECT_EQ(readSession(*store.db, id)->prozess, QStringLiteral("Assembly"));

    EXPECT_TRUE(model->setData(row, QStringLiteral("  Packing <b>line</b> 3  ")));
    EXPECT_EQ(readSession(*store.db, id)->prozess, QStringLiteral("Packing line 3"));
    EXPECT_EQ(row.data().toString(), QStringLiteral("Packing line 3")) << "shown before the store answers";
    settle();
    EXPECT_EQ(names(), QStringList{QStringLiteral("Packing line 3")});
}

// Scattered removals and insertions, few enough to move row by row and too
// many for that: either way the rows end in the store's order.
TEST_F(SessionListModelTest, ScatteredChangesEndInTheStoreOrder) {
    for (int everyNth : {4, 2}) {
        for (const Session& s : readSessions(*store.db))
            deleteSession(*store.db, s.id);
        std::vector<Id> ids;
        for (int i = 0; i < 100; ++i)
            ids.push_back(add(QStringLiteral("Session %1").arg(i)));
        open();
        // One delivery of the live query carries all of these.
        for (size_t i = 0; i < ids.size(); i += size_t(everyNth))
            deleteSession(*store.db, ids[i]);
        add(QStringLiteral("New A"));
        add(QStringLiteral("New B"));
        settle();
        QStringList expected;
        for (const Session& s : readSessions(*store.db))
            expected << s.prozess;
        EXPECT_EQ(names(), expected) << "every " << everyNth << "th removed";
    }
}

} // namespace
} // namespace taktora

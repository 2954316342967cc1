#pragma once
#include "session/ui/session_list_page.h"
#include "session/ui/session_list_view.h"
#include "session_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace taktora::test {

// The home screen over a temporary store, shown in an active window.
class HomeScreen : public SessionUiTest {
protected:
    void TearDown() override { i18n::Catalog::instance().setLanguage(QStringLiteral("en")); }

    SessionListPage& open() {
        page = std::make_unique<SessionListPage>(services, *store.db);
        page->resize(1000, 800);
        page->show();
        page->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(page.get()));
        return *page;
    }
    void addReflection(Id sessionId = 0) {
        Json r{{"date", "2026-03-04"}, {"targetState", "Under 60 s"}, {"createdAt", 1}};
        if (sessionId)
            r["sessionId"] = sessionId;
        store.db->insert("reflections", r);
    }
    bool shown(QWidget* w) const { return w && w->isVisibleTo(page.get()); }
    SessionListView* list() const { return page->findChild<SessionListView*>(QStringLiteral("sessionList")); }
    QLineEdit* renameEdit() const {
        return list()->findChild<QLineEdit*>(QStringLiteral("sessionRenameEdit"));
    }
    QStringList shownNames() const {
        QStringList names;
        for (int r = 0; r < list()->model()->rowCount(); ++r)
            names << list()->model()->index(r, 0).data().toString();
        return names;
    }
    QString listEmptyText() const {
        return page->findChild<QLabel*>(QStringLiteral("listEmptyText"))->text();
    }
    void click(int row, CardPart part) {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->partRect(row, part).center());
    }
    QString path() const { return router.current().path; }

    std::unique_ptr<SessionListPage> page;
};

} // namespace taktora::test

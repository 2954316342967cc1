/*
 * Builds the dashboard card for a test. SetUp applies the light theme after the session setup.
 * open creates the card over the store's database with the given services (the fixture's by
 * default), shows it and waits until it is the active window. Lookups find children by object
 * name. chip, kpiValue and buttonWith pick among same-named children by a dynamic property. click
 * and edit assert before acting and settle afterwards. stored reads the preference back, so tests
 * can check what was written.
 */
#pragma once
#include "../session_ui/session_fixture.h"
#include "analysis/ui/dashboard_card.h"
#include "analysis/ui/dashboard_frame.h"
#include "app/theme.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

namespace taktora::test {

// The dashboard card over a temporary store, shown in an active window.
class DashboardCardTest : public SessionUiTest {
protected:
    // The application's style sheet gives the texts their colours.
    void SetUp() override {
        // The base setup runs first, so the store and services exist before the theme is applied.
        SessionUiTest::SetUp();
        // false selects the light theme; the gallery passes true for dark.
        theme::apply(false);
    }

    // Assigning to card destroys any card opened earlier in the same test.
    analysis::DashboardCard& open(ShellServices& with) {
        card = std::make_unique<analysis::DashboardCard>(with, *store.db);
        card->resize(900, 700);
        card->show();
        card->activateWindow();
        // EXPECT rather than ASSERT lets the test go on if activation times out. An active window
        // is what lets focus set later in a test take effect.
        EXPECT_TRUE(QTest::qWaitForWindowActive(card.get()));
        settle();
        return *card;
    }
    analysis::DashboardCard& open() { return open(services); }

    // Returns nullptr when no child has that name. The first match found wins.
    template <class W = QWidget> W* child(const char* objectName) const {
        return card->findChild<W*>(QString::fromLatin1(objectName));
    }
    QStringList labelTexts(const char* objectName) const {
        QStringList out;
        for (QLabel* l : card->findChildren<QLabel*>(QString::fromLatin1(objectName)))
            out << l->text();
        return out;
    }
    // The button with object name `objectName` whose `property` is `value`.
    QAbstractButton* buttonWith(const char* objectName, const char* property, const QString& value) const {
        // A button without the property converts to an empty string, so it never matches a
        // non-empty value. The first match wins, and the result is nullptr when none matches.
        for (auto* b : card->findChildren<QAbstractButton*>(QString::fromLatin1(objectName)))
            if (b->property(property).toString() == value)
                return b;
        return nullptr;
    }
    QAbstractButton* chip(const QString& id) const { return buttonWith("dashboardChip", "widgetId", id); }
    QLabel* kpiValue(const char* key) const {
        for (QLabel* l : card->findChildren<QLabel*>(QStringLiteral("dashboardKpiValue")))
            if (l->property("kpi").toString() == QLatin1String(key))
                return l;
        return nullptr;
    }
    void click(QAbstractButton* button) {
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }
    void edit() {
        click(child<QAbstractButton>("dashboardEditToggle"));
        ASSERT_TRUE(card->isEditing());
    }
    // Empty when the key was never written. Tests use this to show that nothing was stored.
    std::optional<QString> stored(PrefKey key) const { return store.prefs.value(key); }

    std::unique_ptr<analysis::DashboardCard> card;
};

} // namespace taktora::test

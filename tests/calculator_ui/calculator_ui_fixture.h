#pragma once
#include "../session_ui/session_fixture.h"
#include "app/dialogs.h"
#include "calculator/ui/calculator_page.h"

#include <memory>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace taktora::test {

// The calculator screen over a temporary store, in English.
class CalculatorUiTest : public SessionUiTest {
protected:
    std::unique_ptr<calc::CalculatorPage> makePage(int width = 1280) {
        auto page = std::make_unique<calc::CalculatorPage>(services, *store.db);
        page->resize(width, 900);
        page->show();
        settle();
        return page;
    }

    void storeState(const calc::CalcState& state) {
        store.prefs.setValue(PrefKey::CalcState, toQString(calc::toJson(state).dump()));
    }

    template <class T> static T* child(QWidget& root, const char* name) {
        auto* w = root.findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }

    static QString text(QWidget& root, const char* name) {
        auto* l = child<QLabel>(root, name);
        return l ? l->text() : QString();
    }

    // Types into a field as a user would and presses Enter.
    static void typeInto(QLineEdit* edit, const QString& typed) {
        ASSERT_TRUE(edit);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
        settle();
    }
};

} // namespace taktora::test

/*
 * Checks the asynchronous question helpers. A confirmation opens a message box and returns at
 * once, and the answer arrives later through a callback tied to a context object. A TestAnswers
 * object can answer in place of the real dialogs: it hands out queued answers in order and records
 * each question. The helpers in the anonymous namespace find the visible box among the top-level
 * widgets and a button by its label, so the tests can drive the dialog like a user.
 */
#include "app/dialogs.h"

#include <gtest/gtest.h>
#include <memory>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace taktora;

namespace {

// One confirmation that every test reuses. It carries the question text that the tests compare
// with the box, and the Delete and Cancel labels that the tests look up on its buttons.
const dialogs::Confirmation kDelete{QStringLiteral("Delete"), QStringLiteral("Really delete 'Line 3'?"),
                                    QStringLiteral("Delete"), QStringLiteral("Cancel")};

// Returns the first visible QMessageBox among the top-level windows, or nullptr. A box that is
// hidden is skipped, so a later lookup does not pick up a box that has already closed.
QMessageBox* openBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            return box;
    return nullptr;
}

// Compares the exact visible text. Returns nullptr when no button has that label, or when the
// button is not a QPushButton.
QPushButton* buttonLabelled(QMessageBox* box, const QString& text) {
    for (QAbstractButton* b : box->buttons())
        if (b->text() == text)
            return qobject_cast<QPushButton*>(b);
    return nullptr;
}

} // namespace

// The first round answers with Return, which must take the default Cancel. The second round clicks
// Delete and expects the callback exactly once.
TEST(Dialogs, ConfirmationDefaultsToCancelAndNamesItsSubject) {
    QWidget parent;
    parent.show();
    int confirmed = 0;
    // The parent widget also serves as the context, so the callback stays connected for the whole
    // test.
    dialogs::confirm(&parent, kDelete, &parent, [&] { ++confirmed; });
    QMessageBox* box = openBox();
    ASSERT_NE(box, nullptr) << "the question is shown without a nested event loop";
    EXPECT_EQ(box->text(), kDelete.text);
    EXPECT_EQ(box->defaultButton(), buttonLabelled(box, QStringLiteral("Cancel")));
    QTest::keyClick(box, Qt::Key_Return);
    // processEvents lets any queued delivery of the answer run before the count is checked.
    QApplication::processEvents();
    EXPECT_EQ(confirmed, 0) << "Enter takes the default: Cancel";

    dialogs::confirm(&parent, kDelete, &parent, [&] { ++confirmed; });
    box = openBox();
    ASSERT_NE(box, nullptr);
    buttonLabelled(box, QStringLiteral("Delete"))->click();
    QApplication::processEvents();
    EXPECT_EQ(confirmed, 1);
}

// The callback is bound to the context, not to the parent. Once the context is destroyed, even a
// click on Delete must not run it.
TEST(Dialogs, AnAnswerNeverReachesAContextThatWasDeleted) {
    QWidget parent;
    parent.show();
    auto context = std::make_unique<QObject>();
    int confirmed = 0;
    dialogs::confirm(&parent, kDelete, context.get(), [&] { ++confirmed; });
    QPointer<QMessageBox> box = openBox();
    ASSERT_TRUE(box);
    context.reset(); // as when the interface restarts under an open question
    buttonLabelled(box, QStringLiteral("Delete"))->click();
    QApplication::processEvents();
    EXPECT_EQ(confirmed, 0);
}

// While a TestAnswers object is alive, the helpers take queued answers in order, with no parent or
// context. Here true accepts the confirmation, the optional string is the new name, and nullopt
// cancels the file choice. The fourth call finds the queue empty and is refused.
TEST(Dialogs, TestAnswersAreTakenInOrderAndRecorded) {
    dialogs::TestAnswers answers;
    answers.answer(true).answer(std::optional<QString>(QStringLiteral("Night shift"))).answer(std::nullopt);
    bool confirmed = false;
    QString renamed;
    QString chosen = QStringLiteral("untouched");
    dialogs::confirm(nullptr, kDelete, nullptr, [&] { confirmed = true; });
    dialogs::askText(nullptr, {QStringLiteral("Rename"), QStringLiteral("Name"), QStringLiteral("Old")},
                     nullptr, [&](const QString& text) { renamed = text; });
    dialogs::chooseOpenFile(nullptr,
                            {QStringLiteral("Restore"), QStringLiteral("/tmp"), QStringLiteral("*.json")},
                            nullptr, [&](const QString& path) { chosen = path; });
    // Nothing queued: a confirmation is refused.
    bool second = false;
    dialogs::confirm(nullptr, kDelete, nullptr, [&] { second = true; });

    EXPECT_TRUE(confirmed);
    EXPECT_EQ(renamed, QStringLiteral("Night shift"));
    EXPECT_EQ(chosen, QStringLiteral("untouched")) << "a cancelled choice calls nothing";
    EXPECT_FALSE(second);
    // The refused call is still recorded, so there are four entries. Each entry keeps its kind and
    // its file filter, which makes index 2 the file choice with its *.json filter.
    ASSERT_EQ(answers.count(), 4);
    EXPECT_EQ(answers.asked()[0].text, kDelete.text);
    EXPECT_EQ(answers.asked()[2].kind, dialogs::TestAnswers::Asked::Kind::OpenFile);
    EXPECT_EQ(answers.asked()[2].filter, QStringLiteral("*.json"));
}

/*
 * Question functions that never block. If a TestAnswers is active, each records the question and
 * answers at once from its queue. Otherwise it opens a window-modal Qt dialog that deletes itself
 * on close and calls back through guarded. TestAnswers instances form a stack through m_previous:
 * the newest is active, and the one before returns when it is destroyed.
 */
#include "app/dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace taktora::dialogs {

namespace {

// Top of the TestAnswers stack; null while no test answers questions.
TestAnswers* g_answers = nullptr;

// Runs `work` later only while `context` lives.
template <class F> auto guarded(QObject* context, F work) {
    // A null context means no guard. hasContext records that, because a QPointer made from null
    // cannot be told apart from one whose object was deleted.
    return [ctx = QPointer<QObject>(context), hasContext = context != nullptr,
            work = std::move(work)](auto&&... args) {
        if (hasContext && !ctx)
            return;
        work(std::forward<decltype(args)>(args)...);
    };
}

void openFileDialog(QWidget* parent, const FileChoice& choice, bool save, QObject* context,
                    std::function<void(QString)> onChosen) {
    auto* dialog = new QFileDialog(parent, choice.title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setNameFilter(choice.filter);
    if (save) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        // When saving, path is a proposed file: its folder opens and its name is preselected.
        const QFileInfo proposed(choice.path);
        dialog->setDirectory(proposed.absolutePath());
        dialog->selectFile(proposed.fileName());
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setDirectory(choice.path);
    }
    // The dialog is the receiver, so the connection ends with it; guarded adds the check on the
    // caller's context.
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, guarded(context, std::move(onChosen)));
    dialog->open();
}

} // namespace

void confirm(QWidget* parent, const Confirmation& question, QObject* context,
             std::function<void()> onConfirmed) {
    if (TestAnswers* answers = TestAnswers::active()) {
        const auto a = answers->take(
            {TestAnswers::Asked::Kind::Confirm, question.title, question.text, {}, question.confirmLabel});
        // Only a queued true confirms. false, a text answer or an empty queue all refuse without a
        // callback.
        if (a && std::holds_alternative<bool>(*a) && std::get<bool>(*a))
            onConfirmed();
        return;
    }
    auto* box = new QMessageBox(question.destructive ? QMessageBox::Warning : QMessageBox::Question,
                                question.title, question.text, QMessageBox::NoButton, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::WindowModal);
    QPushButton* yes = box->addButton(question.confirmLabel, QMessageBox::AcceptRole);
    QPushButton* no = box->addButton(question.cancelLabel, QMessageBox::RejectRole);
    yes->setAccessibleName(yes->text());
    no->setAccessibleName(no->text());
    // Without a title, the question text names the box for assistive tools.
    box->setAccessibleName(question.title.isEmpty() ? question.text : question.title);
    // A slip of the Enter key never destroys anything.
    box->setDefaultButton(no);
    box->setEscapeButton(no);
    QObject::connect(box, &QMessageBox::buttonClicked, box,
                     guarded(context, [yes, onConfirmed = std::move(onConfirmed)](QAbstractButton* clicked) {
                         // Every button reports here, so only the confirm button calls back.
                         if (clicked == yes)
                             onConfirmed();
                     }));
    box->open();
}

void askText(QWidget* parent, const TextPrompt& prompt, QObject* context,
             std::function<void(QString)> onAnswer) {
    if (TestAnswers* answers = TestAnswers::active()) {
        const auto a = answers->take(
            {TestAnswers::Asked::Kind::Text, prompt.title, prompt.label, {}, prompt.confirmLabel});
        if (a && std::holds_alternative<std::optional<QString>>(*a)) {
            // A queued std::nullopt or a bool cancels: neither calls onAnswer.
            if (const auto& text = std::get<std::optional<QString>>(*a))
                onAnswer(*text);
        }
        return;
    }
    auto* dialog = new QInputDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setWindowTitle(prompt.title);
    dialog->setLabelText(prompt.label);
    dialog->setTextValue(prompt.text);
    // Empty labels keep Qt's own button texts.
    if (!prompt.confirmLabel.isEmpty())
        dialog->setOkButtonText(prompt.confirmLabel);
    if (!prompt.cancelLabel.isEmpty())
        dialog->setCancelButtonText(prompt.cancelLabel);
    // textValueSelected comes only when the dialog is accepted, so cancelling never calls back.
    QObject::connect(dialog, &QInputDialog::textValueSelected, dialog, guarded(context, std::move(onAnswer)));
    dialog->open();
}

void chooseOpenFile(QWidget* parent, const FileChoice& choice, QObject* context,
                    std::function<void(QString)> onChosen) {
    if (TestAnswers* answers = TestAnswers::active()) {
        const auto a =
            answers->take({TestAnswers::Asked::Kind::OpenFile, choice.title, choice.path, choice.filter, {}});
        if (a && std::holds_alternative<std::optional<QString>>(*a)) {
            if (const auto& path = std::get<std::optional<QString>>(*a))
                onChosen(*path);
        }
        return;
    }
    openFileDialog(parent, choice, false, context, std::move(onChosen));
}

void chooseSaveFile(QWidget* parent, const FileChoice& choice, QObject* context,
                    std::function<void(QString)> onChosen) {
    if (TestAnswers* answers = TestAnswers::active()) {
        const auto a =
            answers->take({TestAnswers::Asked::Kind::SaveFile, choice.title, choice.path, choice.filter, {}});
        if (a && std::holds_alternative<std::optional<QString>>(*a)) {
            if (const auto& path = std::get<std::optional<QString>>(*a))
                onChosen(*path);
        }
        return;
    }
    openFileDialog(parent, choice, true, context, std::move(onChosen));
}

void chooseFolder(QWidget* parent, const FileChoice& choice, QObject* context,
                  std::function<void(QString)> onChosen) {
    if (TestAnswers* answers = TestAnswers::active()) {
        const auto a = answers->take({TestAnswers::Asked::Kind::Folder, choice.title, choice.path, {}, {}});
        if (a && std::holds_alternative<std::optional<QString>>(*a)) {
            if (const auto& path = std::get<std::optional<QString>>(*a))
                onChosen(*path);
        }
        return;
    }
    auto* dialog = new QFileDialog(parent, choice.title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setFileMode(QFileDialog::Directory);
    // Only folders are listed, and fileSelected carries the chosen folder's path.
    dialog->setOption(QFileDialog::ShowDirsOnly, true);
    dialog->setDirectory(choice.path);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, guarded(context, std::move(onChosen)));
    dialog->open();
}

TestAnswers::TestAnswers() : m_previous(g_answers) {
    // Each new instance becomes active and remembers the one it hides.
    g_answers = this;
}

TestAnswers::~TestAnswers() {
    // Restores the instance that was active before. This holds only when instances are destroyed
    // in reverse order of creation.
    g_answers = m_previous;
}

TestAnswers* TestAnswers::active() {
    return g_answers;
}

TestAnswers& TestAnswers::answer(bool confirmed) {
    m_queue.emplace_back(confirmed);
    return *this;
}

TestAnswers& TestAnswers::answer(std::optional<QString> text) {
    m_queue.emplace_back(std::move(text));
    return *this;
}

std::optional<std::variant<bool, std::optional<QString>>> TestAnswers::take(Asked question) {
    // Every question is recorded, even when the queue is empty and it goes unanswered.
    m_asked.push_back(std::move(question));
    if (m_queue.empty())
        return std::nullopt;
    // Answers are used in the order answer() queued them.
    auto next = std::move(m_queue.front());
    m_queue.pop_front();
    return next;
}

} // namespace taktora::dialogs

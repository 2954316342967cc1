#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <QString>
#include <QStringList>
#include <variant>
#include <vector>

class QObject;
class QWidget;

// Confirmations, text prompts and file choices. Every question is shown
// window-modal without a nested event loop, and its answer reaches the caller
// only while `context` still exists: a page that the interface restart deleted
// in the meantime is never called back.
//
// Tests answer through dialogs::TestAnswers instead of real dialogs.
namespace taktora::dialogs {

struct Confirmation {
    QString title;        // window title; may be empty
    QString text;         // the question, naming what it acts on
    QString confirmLabel; // e.g. "Delete"
    QString cancelLabel;  // e.g. "Cancel"; the default button
    bool destructive = true;
};

struct TextPrompt {
    QString title;
    QString label;
    QString text; // the field's starting text
    QString confirmLabel;
    QString cancelLabel;
};

struct FileChoice {
    QString title;
    QString path;   // folder, or a proposed file path when saving
    QString filter; // e.g. "JSON (*.json)"
};

// Calls `onConfirmed` when the user confirms. Cancel is the default button.
void confirm(QWidget* parent, const Confirmation& question, QObject* context,
             std::function<void()> onConfirmed);
// Calls `onAnswer` with the text when the user confirms.
void askText(QWidget* parent, const TextPrompt& prompt, QObject* context,
             std::function<void(QString)> onAnswer);
// Calls `onChosen` with a path when the user chooses a file.
void chooseOpenFile(QWidget* parent, const FileChoice& choice, QObject* context,
                    std::function<void(QString)> onChosen);
void chooseSaveFile(QWidget* parent, const FileChoice& choice, QObject* context,
                    std::function<void(QString)> onChosen);
// Calls `onChosen` with an existing folder the user picked (`choice.filter` unused).
void chooseFolder(QWidget* parent, const FileChoice& choice, QObject* context,
                  std::function<void(QString)> onChosen);

// While one exists, questions are not shown: each is recorded and answered at
// once from the queue (first in, first out). With the queue empty a
// confirmation is refused and the other questions are cancelled.
class TestAnswers {
public:
    struct Asked {
        enum class Kind { Confirm, Text, OpenFile, SaveFile, Folder } kind;
        QString title;
        QString text; // question, prompt label, or file chooser path
        QString filter;
        QString confirmLabel;
    };

    TestAnswers();
    ~TestAnswers();
    TestAnswers(const TestAnswers&) = delete;
    TestAnswers& operator=(const TestAnswers&) = delete;

    // Queues the next answer: true/false confirms or refuses; a text answers
    // a prompt or names a file or folder; std::nullopt cancels.
    TestAnswers& answer(bool confirmed);
    TestAnswers& answer(std::optional<QString> text);

    const std::vector<Asked>& asked() const { return m_asked; }
    int count() const { return int(m_asked.size()); }

    // Used by the dialog functions.
    static TestAnswers* active();
    std::optional<std::variant<bool, std::optional<QString>>> take(Asked question);

private:
    std::deque<std::variant<bool, std::optional<QString>>> m_queue;
    std::vector<Asked> m_asked;
    TestAnswers* m_previous = nullptr;
};

} // namespace taktora::dialogs

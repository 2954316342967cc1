#pragma once
#include "app/backdrop_dialog.h"

#include <functional>
#include <QPointer>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace taktora {

class ShellServices;

// One answer of a coaching entry, drawn over the window: read it whole, or
// edit and save it. Escape, "Close" or a click beside the box close it; the
// keyboard focus returns to where it was.
class AnswerDialog : public BackdropDialog {
    Q_OBJECT
public:
    // Stores the edited answer; throws an Error when that fails.
    using Saver = std::function<void(const QString& text)>;

    AnswerDialog(ShellServices& services, QWidget* host, const QString& title, const QString& date,
                 const QString& answer, Saver save);
    ~AnswerDialog() override;

    void startEditing();
    void cancelEditing();
    // Saves and closes; a failure keeps the dialog open with the edited text and says why.
    void save();
    bool isEditing() const;

    QLabel* titleLabel() const { return m_title; }
    QLabel* bodyLabel() const { return m_body; }
    QPlainTextEdit* editor() const { return m_editor; }
    QPushButton* editButton() const { return m_edit; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }
    QToolButton* closeButton() const { return m_close; }

protected:
    void done(int result) override;

private:
    void showState();
    void limitEditor();

    ShellServices& m_services;
    QString m_answer;
    Saver m_saver;
    bool m_saving = false;
    QPointer<QWidget> m_returnFocus;

    QLabel* m_title = nullptr;
    QLabel* m_date = nullptr;
    QToolButton* m_close = nullptr;
    QLabel* m_body = nullptr;
    QPlainTextEdit* m_editor = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_save = nullptr;
};

} // namespace taktora

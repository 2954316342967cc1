#pragma once
#include "store/session_notes.h"

#include <QFrame>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace taktora {

class NotesModel;
class NotesView;

// The floating card of a session's notes: a field for a new note with its
// counter and "Save", and the session's notes, newest first.
class NotesCard : public QFrame {
    Q_OBJECT
public:
    explicit NotesCard(QWidget* parent = nullptr);

    // The label a note written now records, as shown under the title.
    void setPageLabel(const QString& label);
    void setNotes(std::vector<SessionNote> notes);
    // The note field keeps at most 1000 characters.
    QString draft() const;
    void clearDraft();
    // "Saved!" stands in place of the button for 1.5 seconds.
    void showSaved();
    bool isShowingSaved() const;
    void retranslate();

    QToolButton* closeButton() const { return m_close; }
    QLabel* pageLabel() const { return m_page; }
    QPlainTextEdit* editor() const { return m_editor; }
    QLabel* counterLabel() const { return m_counter; }
    QPushButton* saveButton() const { return m_save; }
    QLabel* savedLabel() const { return m_saved; }
    NotesView* notesView() const { return m_view; }
    NotesModel* notesModel() const { return m_model; }

Q_SIGNALS:
    void closeRequested();
    void saveRequested(const QString& text);
    void deleteRequested(taktora::Id id);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void edited();

    QLabel* m_title = nullptr;
    QToolButton* m_close = nullptr;
    QLabel* m_page = nullptr;
    QPlainTextEdit* m_editor = nullptr;
    QLabel* m_counter = nullptr;
    QPushButton* m_save = nullptr;
    QLabel* m_saved = nullptr;
    NotesModel* m_model = nullptr;
    NotesView* m_view = nullptr;
    int m_savedGeneration = 0;
};

} // namespace taktora

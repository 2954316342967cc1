#pragma once
#include "app/services.h"
#include "recording/recorder.h"
#include "session/ui/session_form.h"
#include "store/records.h"
#include "store/session_ops.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace taktora {

class Database;
class RecordingView;
class AutosaveSection;
class SessionCoachingSection;
class SessionForm;
class SessionPageController;

// One session: header with the edit form, the recording view and the
// coaching entries; "Recording not found" while no such session exists. It
// draws its SessionPageController. While the recorder runs, leaving the page
// asks first, and Enter presses the focused button as Space does.
class SessionPage : public QWidget {
    Q_OBJECT
public:
    SessionPage(ShellServices& services, Id sessionId, QWidget* parent = nullptr);
    SessionPage(ShellServices& services, Database& db, Id sessionId, QWidget* parent = nullptr);
    ~SessionPage() override;

    // The route's id text as a session id; 0 when it is not a number.
    static Id parseId(const QString& text);

    bool isShowingNotFound() const;
    QWidget* notFoundView() const { return m_notFound; }
    QLabel* notFoundLabel() const { return m_notFoundLabel; }
    QToolButton* notFoundBackButton() const { return m_notFoundBack; }
    QToolButton* backButton() const { return m_back; }
    QPushButton* titleButton() const { return m_titleButton; }
    QToolButton* editButton() const { return m_editButton; }
    // Shown only while the session has steps; opens the export dialog.
    QToolButton* exportButton() const { return m_exportButton; }
    QLabel* subtitleLabel() const { return m_subtitle; }
    SessionForm* editForm() const { return m_form; }
    SessionCoachingSection* coachingSection() const { return m_coaching; }
    RecordingView* recordingView() const { return m_recording; }
    SessionPageController& controller() const { return *m_controller; }

    void toggleEditForm();
    void openExportDialog();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildNotFound();
    QWidget* buildSessionView();
    void refresh();
    void retranslate();
    void applyIcons();
    void showTitle();
    void saveEdit(const NewSession& fields);
    void guardLeaving(RecorderState state);
    void askBeforeLeaving(std::function<void()> proceed);

    ShellServices& m_services;
    const Texts m_tr;
    Database& m_db;
    Id m_id;
    SessionPageController* m_controller = nullptr;
    bool m_guardsLeaving = false;

    QStackedWidget* m_stack = nullptr;
    QWidget* m_notFound = nullptr;
    QLabel* m_notFoundLabel = nullptr;
    QToolButton* m_notFoundBack = nullptr;
    QWidget* m_view = nullptr;
    QToolButton* m_back = nullptr;
    QPushButton* m_titleButton = nullptr;
    QWidget* m_titleRow = nullptr;
    QToolButton* m_editButton = nullptr;
    QToolButton* m_exportButton = nullptr;
    QLabel* m_subtitle = nullptr;
    QVBoxLayout* m_formSlot = nullptr;
    QPointer<SessionForm> m_form;
    RecordingView* m_recording = nullptr;
    SessionCoachingSection* m_coaching = nullptr;
    AutosaveSection* m_autosave = nullptr; // where the program saves automatically
};

} // namespace taktora

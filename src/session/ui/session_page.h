#pragma once
#include "session/ui/session_form.h"
#include "store/live_query.h"
#include "store/queries.h"
#include "store/records.h"
#include "store/session_ops.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace taktora {

class Database;
class RecordingView;
class SessionCoachingSection;
class SessionForm;
class ShellServices;

// One session: header with the edit form, the recording view and the
// coaching entries; "Recording not found" while no such session exists.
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

    ShellServices& m_services;
    Database& m_db;
    Id m_id;
    std::unique_ptr<LiveQuery<std::optional<Session>>> m_session;
    std::unique_ptr<LiveQuery<StepList>> m_steps;
    std::unique_ptr<LiveQuery<std::vector<Json>>> m_reflections;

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
};

} // namespace taktora

/*
 * Declares the home page widget; its public accessors hand out the child buttons, panels, form and
 * dialog so other code can reach them directly.
 */
#pragma once
#include "session/ui/session_form.h"
#include "session/ui/target_hint_dialog.h"
#include "store/live_query.h"
#include "store/records.h"
#include "store/session_ops.h"

#include <memory>
#include <QPointer>
#include <QWidget>

class QBoxLayout;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace taktora {

class Database;
class SessionForm;
class SessionListModel;
class SessionListView;
class ShellServices;
class Spinner;
class TargetHintDialog;

// The home screen: room for the dashboard, the title line with backup,
// restore, import and "+ New", the search, the target-condition tip, the
// new-session form and the session list.
class SessionListPage : public QWidget {
    Q_OBJECT
public:
    // Uses the database held by the services.
    explicit SessionListPage(ShellServices& services, QWidget* parent = nullptr);
    // Both references are stored, so the services and the database must outlive the page.
    SessionListPage(ShellServices& services, Database& db, QWidget* parent = nullptr);
    ~SessionListPage() override;

    // Holds the dashboard card.
    QWidget* dashboardSlot() const { return m_dashboardSlot; }

    // "+ New": toggles the form, or asks about the target condition first
    // while no reflection exists.
    void pressNew();
    // Does nothing while a form is already open.
    void openForm();
    // Does nothing while no form is open; otherwise focus returns to the "+ New" button.
    void closeForm();

    QLineEdit* searchEdit() const { return m_search; }
    QPushButton* newButton() const { return m_new; }
    QPushButton* backupButton() const { return m_backup; }
    QPushButton* restoreButton() const { return m_restore; }
    QPushButton* importButton() const { return m_import; }
    SessionForm* form() const { return m_form; }
    TargetHintDialog* targetDialog() const { return m_dialog; }
    QWidget* targetBanner() const { return m_banner; }
    QWidget* emptyState() const { return m_emptyState; }
    QWidget* listEmpty() const { return m_listEmpty; }
    QPushButton* getStartedButton() const { return m_getStarted; }

protected:
    // Switches the title line between rows and columns at the width limit.
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void retranslate();
    // Sets visibility of search, empty panels and banner from the model and the reflection query.
    void refresh();
    void showListEmpty();
    void submitNewSession(const NewSession& fields);
    void askDelete(Id id);
    void setRestoring(bool busy);
    void setImporting(bool busy);
    void arrangeTitle(bool narrow);
    // Must run again whenever the form appears or goes.
    void orderTabs();

    ShellServices& m_services;
    Database& m_db;
    // Parented to the page, which therefore owns it.
    SessionListModel* m_model = nullptr;
    // Its result() is true while at least one reflection exists.
    std::unique_ptr<LiveQuery<bool>> m_anyReflection;

    QWidget* m_dashboardSlot = nullptr;
    QBoxLayout* m_titleLine = nullptr;
    QBoxLayout* m_titleButtons = nullptr;
    QLabel* m_title = nullptr;
    QPushButton* m_backup = nullptr;
    QPushButton* m_restore = nullptr;
    QPushButton* m_import = nullptr;
    QPushButton* m_new = nullptr;
    Spinner* m_restoreSpinner = nullptr;
    QLineEdit* m_search = nullptr;
    QWidget* m_banner = nullptr;
    QLabel* m_bannerText = nullptr;
    QToolButton* m_bannerLink = nullptr;
    QVBoxLayout* m_formSlot = nullptr;
    // Guarded pointers become null when their object is destroyed, so a deleted form or dialog
    // reads as absent.
    QPointer<SessionForm> m_form;
    QPointer<TargetHintDialog> m_dialog;
    SessionListView* m_list = nullptr;
    QWidget* m_listEmpty = nullptr;
    QLabel* m_listEmptyText = nullptr;
    QLabel* m_listEmptyHint = nullptr;
    QWidget* m_emptyState = nullptr;
    QLabel* m_emptyTitle = nullptr;
    QLabel* m_emptySubtitle = nullptr;
    QPushButton* m_getStarted = nullptr;
    bool m_restoring = false;
    bool m_importing = false;
    // -1 until the first resize, then 0 for wide and 1 for narrow.
    int m_narrow = -1;
};

} // namespace taktora

#pragma once
#include "app/breakpoints.h"
#include "app/page_registry.h"
#include "app/router.h"
#include "app/services.h"

#include <functional>
#include <memory>
#include <QPointer>
#include <QSet>
#include <QWidget>

class QStackedLayout;
class QVBoxLayout;

namespace taktora {

class BottomNav;
class ErrorScreen;
class HeaderBar;
class HelpPanel;
class RecordingCursor;
class LanguageDialog;
class NotesOverlay;
class SkipLink;
class SpinnerScreen;
class TutorialDialog;

// The frame around every page: header, main area with the current route's
// page, bottom navigation on narrow windows, help panel, language picker,
// error screen and the preparing spinner. One Shell is one build of the
// interface; restarting the interface replaces it.
class Shell : public QWidget {
    Q_OBJECT
public:
    static constexpr int kNarrowWidth = taktora::kNarrowWidth;

    Shell(Preferences& prefs, PageRegistry& pages, Toaster& toaster, RecordingCursor& cursor,
          const QString& initialLocation = QStringLiteral("/"), QWidget* parent = nullptr);
    ~Shell() override;

    ShellServices& services() { return *m_services; }
    Router& router() { return *m_router; }
    // Called by "Reload page" and ShellServices::restartInterface().
    void setRestartHandler(std::function<void()> handler) { m_restartHandler = std::move(handler); }

    bool isNarrow() const { return m_narrow; }
    // Room the bottom navigation takes at the bottom edge (0 when hidden).
    int bottomInset() const;

    QWidget* currentPage() const { return m_page; }
    bool isShowingError() const;
    bool isShowingSpinner() const;
    // Replaces the whole window content with the error screen.
    void showError(const QString& message, const QString& details = {});
    // "Try again": builds the current route's page afresh.
    void retry();

    // Opens the help panel at the Guide tab's first card; closing returns the
    // focus to the control that had it.
    void openHelp();
    void closeHelp();
    void openLanguagePicker();
    // The introduction; closing it with "don't show again" stores that.
    void openTutorial();

    HeaderBar* header() const { return m_header; }
    BottomNav* bottomNav() const { return m_bottomNav; }
    ErrorScreen* errorScreen() const { return m_error; }
    HelpPanel* helpPanel() const { return m_help; }
    LanguageDialog* languageDialog() const { return m_languageDialog; }
    // The open tutorial, or null.
    TutorialDialog* tutorial() const;
    SkipLink* skipLink() const { return m_skipLink; }
    NotesOverlay* notesOverlay() const { return m_notes; }
    QWidget* mainRegion() const { return m_main; }

Q_SIGNALS:
    void bottomInsetChanged(int pixels);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Mouse back/forward buttons and Alt+Left/Alt+Right walk the history.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void connectParts();
    void retranslate();
    void updateNarrow();
    void placeOverlays();
    // Page handling (shell_pages.cpp).
    void showLocation();
    void buildCurrentPage(int generation);
    void clearPage();
    void showContent();

    Preferences& m_prefs;
    PageRegistry& m_pages;
    Router* m_router = nullptr;
    std::unique_ptr<ShellServices> m_services;
    std::function<void()> m_restartHandler;

    QStackedLayout* m_stack = nullptr;
    QWidget* m_content = nullptr;
    HeaderBar* m_header = nullptr;
    QWidget* m_main = nullptr;
    QVBoxLayout* m_mainLayout = nullptr;
    BottomNav* m_bottomNav = nullptr;
    SkipLink* m_skipLink = nullptr;
    HelpPanel* m_help = nullptr;
    LanguageDialog* m_languageDialog = nullptr;
    ErrorScreen* m_error = nullptr;
    SpinnerScreen* m_spinner = nullptr;
    NotesOverlay* m_notes = nullptr;
    QPointer<TutorialDialog> m_tutorial;
    QPointer<QWidget> m_helpOpener;

    QPointer<QWidget> m_page;
    QSet<QString> m_prepared;
    int m_generation = 0;
    bool m_tutorialPending = false;
    bool m_narrow = false;
};

} // namespace taktora

#pragma once
#include <QPointer>
#include <QWidget>

namespace taktora {

class PageRegistry;
class Preferences;
class RecordingCursor;
class Shell;
class Splash;
class ToastLayer;
class Toaster;

// The window's content: runs the start-up sequence (splash, services, shell)
// and can run it again to rebuild the whole interface. The toasts live here,
// above everything, so that they survive a restart.
class AppRoot : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool splash = true;
        QString initialLocation = QStringLiteral("/");
    };

    AppRoot(Preferences& prefs, PageRegistry& pages, Options options, QWidget* parent = nullptr);
    ~AppRoot() override;

    // The root of the running window, if any.
    static AppRoot* current();

    Toaster& toaster() { return *m_toaster; }
    Shell* shell() const;
    Splash* splash() const;

    // Rebuilds every page, service and timer from the stored state, keeping the
    // current address and the toasts. Safe to call from a slot of the old interface.
    void restartInterface();
    // A failure that escaped a page: shown on the error screen.
    void reportFailure(const QString& message, const QString& details);

Q_SIGNALS:
    // The shell is visible and the splash has gone.
    void shellShown();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void startSequence(bool withSplash);
    void createShell();
    void finishSplash();
    void rebuild();

    Preferences& m_prefs;
    PageRegistry& m_pages;
    Options m_options;
    Toaster* m_toaster = nullptr;
    // Kept across restarts of the interface, like the toasts.
    RecordingCursor* m_cursor = nullptr;
    ToastLayer* m_toastLayer = nullptr;
    QPointer<Shell> m_shell;
    QPointer<Splash> m_splash;
    QString m_location;
    bool m_restartPending = false;
};

// Restarts the interface of the running window (after restore, import or data deletion).
void restartInterface();

} // namespace taktora

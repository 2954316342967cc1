#pragma once
#include "app/toasts.h"
#include "store/preferences.h"

#include <exception>
#include <functional>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace taktora {

class Database;
class RecordingCursor;
class Router;

enum class Haptic { Light, Medium, Heavy, Success, Warning, Error, Selection };

// Signals of the shell services (kept apart so that ShellServices::tr is not
// shadowed by QObject::tr).
class ShellEvents : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void darkModeChanged(bool dark);
    void domainChanged(taktora::WorkDomain domain);
};

// What the shell offers every page. Lives as long as one build of the interface.
class ShellServices {
public:
    struct Hooks {
        std::function<void(const QString& message, const QString& details)> showError;
        std::function<void()> restartInterface;
    };

    ShellServices(Preferences& prefs, Toaster& toaster, Router& router, RecordingCursor& cursor, Hooks hooks);
    ShellServices(const ShellServices&) = delete;
    ShellServices& operator=(const ShellServices&) = delete;

    // Toasts: removed after 3500 ms, a click or the close button. Returns the toast's id.
    int toast(const QString& message, ToastKind kind = ToastKind::Info) const;

    // Work domain, stored under "taktora-domain".
    WorkDomain domain() const { return m_domain; }
    bool isAdmin() const { return m_domain == WorkDomain::Administration; }
    void setDomain(WorkDomain domain);
    // Catalog lookup that prefers the "_admin" variant in the administration domain.
    QString tr(const QString& key, const QVariantMap& values = {},
               const QString& ns = QStringLiteral("common")) const;

    // Dark mode, stored under "kata-dark-mode"; switches the whole window's theme.
    bool isDark() const { return m_dark; }
    void setDarkMode(bool dark);
    void toggleDarkMode() { setDarkMode(!m_dark); }

    // Haptic feedback: the desktop has none, so this does nothing.
    void haptic(Haptic kind = Haptic::Light) const;

    // Opens the tutorial; does nothing until a handler is set.
    void openOnboarding() const;
    void setOnboardingHandler(std::function<void()> handler) { m_onboarding = std::move(handler); }

    Router& router() const { return m_router; }
    void navigate(const QString& target) const;

    // A page that fails while refreshing reports it here; the error screen replaces the window content.
    void reportError(const QString& message, const QString& details = {}) const;
    void reportException(std::exception_ptr error) const;
    // Runs `work`; an exception from it is reported. Returns whether it succeeded.
    bool guard(const std::function<void()>& work) const;

    // Rebuilds every page, service and timer from the stored state (after restore, import, data deletion).
    void restartInterface() const;

    Preferences& preferences() const { return m_prefs; }
    // The database of this run; it outlives every rebuild of the interface.
    Database& database() const;
    // Selected cycle, step last timed and cycles shown: kept while the user moves between pages.
    RecordingCursor& recordingCursor() const;
    ShellEvents& events() { return m_events; }

    // Message and details (the exception's type) of a caught exception.
    static std::pair<QString, QString> describe(std::exception_ptr error);

private:
    Preferences& m_prefs;
    Toaster& m_toaster;
    Router& m_router;
    RecordingCursor& m_cursor;
    Hooks m_hooks;
    ShellEvents m_events;
    WorkDomain m_domain;
    bool m_dark;
    std::function<void()> m_onboarding;
};

// The texts of one catalog namespace in the work domain's wording:
// `const Texts tr(services, "session"); tr("home.title")`.
class Texts {
public:
    Texts(const ShellServices& services, QString ns) : m_services(services), m_ns(std::move(ns)) {}
    QString operator()(const char* key, const QVariantMap& values = {}) const {
        return m_services.tr(QString::fromLatin1(key), values, m_ns);
    }
    QString operator()(const QString& key, const QVariantMap& values = {}) const {
        return m_services.tr(key, values, m_ns);
    }

private:
    const ShellServices& m_services;
    QString m_ns;
};

} // namespace taktora

/*
 * Implements the services the shell hands to every page. They forward to the preferences, toaster,
 * router and cursor passed in, and the database comes from startup. The work domain and dark mode
 * are cached in memory, and real changes are announced through the ShellEvents member. Reported
 * errors are logged and then passed to the showError hook, with exceptions first turned into a
 * message and a type name.
 */
#include "app/services.h"

#include "app/router.h"
#include "app/startup.h"
#include "app/theme.h"
#include "i18n/catalog.h"
#include "recording/recording_cursor.h"

#include <QDebug>
#include <typeinfo>
#if __has_include(<cxxabi.h>)
#include <cstdlib>
#include <cxxabi.h>
#define TAKTORA_HAVE_CXXABI 1
#endif

namespace taktora {

namespace {

// Demangles with the Itanium ABI helper when cxxabi.h exists. On failure, or without that header,
// it returns the compiler's raw type name.
QString typeName(const std::type_info& type) {
#ifdef TAKTORA_HAVE_CXXABI
    int status = 0;
    // The demangler allocates the buffer with malloc, hence the std::free after copying it into a
    // QString.
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    if (status == 0 && name) {
        const QString result = QString::fromLatin1(name);
        std::free(name);
        return result;
    }
#endif
    return QString::fromLatin1(type.name());
}

} // namespace

Database& ShellServices::database() const {
    return startup::database();
}

RecordingCursor& ShellServices::recordingCursor() const {
    return m_cursor;
}

// The domain and dark flag are read from the preferences once, and from then on these cached
// copies answer domain(), isAdmin() and isDark().
ShellServices::ShellServices(Preferences& prefs, Toaster& toaster, Router& router, RecordingCursor& cursor,
                             Hooks hooks)
    : m_prefs(prefs), m_toaster(toaster), m_router(router), m_cursor(cursor), m_hooks(std::move(hooks)),
      m_domain(prefs.domain()), m_dark(prefs.darkMode()) {
    // The entry exists from the first run on.
    m_prefs.setDarkMode(m_dark);
}

int ShellServices::toast(const QString& message, ToastKind kind) const {
    return m_toaster.show(message, kind);
}

void ShellServices::setDomain(WorkDomain domain) {
    // The preference is written even when unchanged; only a real change updates the cache and
    // emits domainChanged.
    m_prefs.setDomain(domain);
    if (domain == m_domain)
        return;
    m_domain = domain;
    Q_EMIT m_events.domainChanged(domain);
}

QString ShellServices::tr(const QString& key, const QVariantMap& values, const QString& ns) const {
    // The "admin" variant is requested only while isAdmin() holds, and a null variant is passed
    // otherwise.
    return i18n::tr(key, values, ns, isAdmin() ? QStringLiteral("admin") : QString());
}

void ShellServices::setDarkMode(bool dark) {
    // As in setDomain, the preference is always written, but the theme is reapplied and the signal
    // emitted only on a real change.
    m_prefs.setDarkMode(dark);
    if (dark == m_dark)
        return;
    m_dark = dark;
    theme::apply(dark);
    Q_EMIT m_events.darkModeChanged(dark);
}

void ShellServices::haptic(Haptic) const {}

void ShellServices::openOnboarding() const {
    if (m_onboarding)
        m_onboarding();
}

void ShellServices::navigate(const QString& target) const {
    m_router.navigate(target);
}

void ShellServices::reportError(const QString& message, const QString& details) const {
    // The log substitutes "Unknown error" for an empty message, but the showError hook receives
    // the message as given, even when empty.
    qWarning().noquote() << "[ErrorBoundary]"
                         << (message.isEmpty() ? QStringLiteral("Unknown error") : message)
                         << (details.isEmpty() ? QString() : QStringLiteral("\n") + details);
    if (m_hooks.showError)
        m_hooks.showError(message, details);
}

std::pair<QString, QString> ShellServices::describe(std::exception_ptr error) {
    try {
        // Rethrowing is how the stored exception is inspected. A thrown value not derived from
        // std::exception yields two empty strings.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return {QString::fromUtf8(e.what()), typeName(typeid(e))};
    } catch (...) {
        return {QString(), QString()};
    }
}

void ShellServices::reportException(std::exception_ptr error) const {
    const auto [message, details] = describe(error);
    reportError(message, details);
}

bool ShellServices::guard(const std::function<void()>& work) const {
    try {
        work();
        return true;
    } catch (...) {
        // Any exception type is caught and reported here, and nothing work already changed is
        // undone.
        reportException(std::current_exception());
        return false;
    }
}

void ShellServices::restartInterface() const {
    if (m_hooks.restartInterface)
        m_hooks.restartInterface();
}

} // namespace taktora

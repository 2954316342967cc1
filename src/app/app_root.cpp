/*
 * Builds the window content in stages. The toaster, recording cursor and toast layer are made once
 * and outlive every restart. A splash can show first, with services and the shell started after a
 * short delay; otherwise the shell comes at once. finishSplash focuses the shell and starts the
 * services that wait for it. A restart queues rebuild, which keeps the route, deletes shell and
 * splash and reruns the sequence without splash.
 */
#include "app/app_root.h"

#include "app/shell.h"
#include "app/splash.h"
#include "app/startup.h"
#include "app/toast_layer.h"
#include "app/toasts.h"
#include "recording/recording_cursor.h"

#include <QDebug>
#include <QTimer>

namespace taktora {

namespace {
AppRoot* g_current = nullptr;
constexpr int kFirstPaintMs = 30;
} // namespace

AppRoot::AppRoot(Preferences& prefs, PageRegistry& pages, Options options, QWidget* parent)
    : QWidget(parent), m_prefs(prefs), m_pages(pages), m_options(std::move(options)) {
    setObjectName(QStringLiteral("appRoot"));
    // Set before the shell is built, so AppRoot::current() already finds this root during
    // start-up.
    g_current = this;
    m_location = m_options.initialLocation;
    m_toaster = new Toaster({}, this);
    m_cursor = new RecordingCursor(this);
    Toaster::setActive(m_toaster);
    m_toastLayer = new ToastLayer(*m_toaster, this);
    startSequence(m_options.splash);
}

AppRoot::~AppRoot() {
    delete m_shell;
    if (g_current == this)
        g_current = nullptr;
}

AppRoot* AppRoot::current() {
    return g_current;
}

Shell* AppRoot::shell() const {
    return m_shell;
}

Splash* AppRoot::splash() const {
    return m_splash;
}

void AppRoot::startSequence(bool withSplash) {
    if (!withSplash) {
        startup::runBeforeShell(m_prefs);
        createShell();
        // Without a splash nothing emits finished, so it is called directly once the shell exists.
        finishSplash();
        return;
    }
    m_splash = new Splash(this);
    m_splash->setGeometry(rect());
    m_splash->show();
    m_toastLayer->raise();
    connect(m_splash, &Splash::finished, this, &AppRoot::finishSplash);
    m_splash->start();
    // Let the splash paint before the services start.
    QTimer::singleShot(kFirstPaintMs, this, [this] {
        startup::runBeforeShell(m_prefs);
        createShell();
    });
}

void AppRoot::createShell() {
    m_shell = new Shell(m_prefs, m_pages, *m_toaster, *m_cursor, m_location, this);
    m_shell->setRestartHandler([this] { restartInterface(); });
    m_shell->setGeometry(rect());
    connect(m_shell, &Shell::bottomInsetChanged, m_toastLayer, &ToastLayer::setBottomInset);
    m_shell->show();
    if (m_splash)
        m_splash->raise();
    m_toastLayer->setBottomInset(m_shell->bottomInset());
    // Raised last, so toasts stay above the shell and splash that were just shown.
    m_toastLayer->raise();
}

void AppRoot::finishSplash() {
    if (m_splash) {
        m_splash->hide();
        m_splash->deleteLater();
        m_splash = nullptr;
    }
    if (!m_shell)
        return;
    m_shell->setFocus(Qt::OtherFocusReason);
    startup::runWhenShellShown(m_shell->services());
    Q_EMIT shellShown();
}

void AppRoot::restartInterface() {
    if (m_restartPending)
        return;
    m_restartPending = true;
    // The caller may be a widget of the interface that is about to go.
    QTimer::singleShot(0, this, &AppRoot::rebuild);
}

void AppRoot::rebuild() {
    m_restartPending = false;
    if (m_shell)
        m_location = m_shell->router().current().toString();
    delete m_shell;
    delete m_splash;
    // The splash greets a start of the program, not a rebuild after restore or import.
    startSequence(false);
}

void AppRoot::reportFailure(const QString& message, const QString& details) {
    // Before a shell exists, or between rebuilds, the failure can only be logged.
    if (m_shell)
        m_shell->services().reportError(message, details);
    else
        qWarning().noquote() << "[ErrorBoundary]" << message << details;
}

void AppRoot::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_shell)
        m_shell->setGeometry(rect());
    if (m_splash)
        m_splash->setGeometry(rect());
    m_toastLayer->reposition();
}

void restartInterface() {
    // Does nothing when no root exists.
    if (AppRoot* root = AppRoot::current())
        root->restartInterface();
}

} // namespace taktora

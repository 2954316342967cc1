// The shell's main area: building the current route's page, the preparing
// spinner and the error screen.
#include "app/bottom_nav.h"
#include "app/error_screen.h"
#include "app/header_bar.h"
#include "app/help_panel.h"
#include "app/shell.h"
#include "app/spinner.h"
#include "guidance/ui/notes_overlay.h"

#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace taktora {

namespace {

// Long enough for the spinner to be painted before the page is built.
constexpr int kSpinnerFrameMs = 40;

} // namespace

void Shell::showLocation() {
    const Location& loc = m_router->current();
    m_header->setActivePath(loc.path);
    m_bottomNav->setActivePath(loc.path);
    m_notes->setLocation(loc.path, loc.query);
    // An open help panel follows the route and starts afresh.
    m_help->setRoute(loc.path);

    const int generation = ++m_generation;
    clearPage();
    const RouteMatch match = Router::match(loc.path);
    const PageRegistry::Entry* entry = match.matched() ? m_pages.find(match.pattern) : nullptr;
    if (!entry) {
        showContent();
        return;
    }
    if (entry->options.spinnerWhilePreparing && !m_prepared.contains(match.pattern)) {
        m_stack->setCurrentWidget(m_spinner);
        QTimer::singleShot(kSpinnerFrameMs, this, [this, generation] { buildCurrentPage(generation); });
        return;
    }
    buildCurrentPage(generation);
}

void Shell::buildCurrentPage(int generation) {
    // A newer navigation has taken over.
    if (generation != m_generation)
        return;
    const Location loc = m_router->current();
    const RouteMatch match = Router::match(loc.path);
    const PageRegistry::Entry* entry = match.matched() ? m_pages.find(match.pattern) : nullptr;
    if (!entry) {
        showContent();
        return;
    }
    const PageContext context{*m_services, loc.path, match.pattern, match.params, loc.query};
    QWidget* page = nullptr;
    try {
        page = entry->factory(context, m_main);
    } catch (...) {
        const auto [message, details] = ShellServices::describe(std::current_exception());
        m_services->reportError(message, details);
        return;
    }
    m_prepared.insert(match.pattern);
    if (page) {
        page->setParent(m_main);
        m_mainLayout->addWidget(page, 1);
        page->show();
    }
    m_page = page;
    m_notes->setPage(page);
    showContent();
}

void Shell::clearPage() {
    if (!m_page)
        return;
    // The page may be the one reporting the failure: let its current call return first.
    QWidget* old = m_page;
    m_page = nullptr;
    m_notes->setPage(nullptr);
    m_mainLayout->removeWidget(old);
    old->hide();
    old->deleteLater();
}

void Shell::showContent() {
    const bool changed = m_stack->currentWidget() != m_content;
    m_stack->setCurrentWidget(m_content);
    if (changed) {
        placeOverlays();
        Q_EMIT bottomInsetChanged(bottomInset());
    }
}

void Shell::showError(const QString& message, const QString& details) {
    ++m_generation;
    clearPage();
    closeHelp();
    m_error->setError(message, details);
    m_stack->setCurrentWidget(m_error);
    m_error->retryButton()->setFocus(Qt::OtherFocusReason);
    Q_EMIT bottomInsetChanged(bottomInset());
}

void Shell::retry() {
    showLocation();
}

} // namespace taktora

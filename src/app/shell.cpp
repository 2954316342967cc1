/*
 * Builds the window frame: a stacked layout that switches between the content column, the error
 * screen and the spinner. The content column holds the header, the main area and the bottom
 * navigation, with the help panel and notes floating over it. The constructor creates the Router
 * and ShellServices before any widget, because the help panel and notes overlay take the services.
 * It then wires signals, translates the texts, installs an application-wide event filter and shows
 * the first location. Window width selects either a side help panel or bottom navigation with a
 * bottom-sheet panel, and placeOverlays repositions the floating parts after each resize, show or
 * retranslation.
 */
#include "app/shell.h"

#include "app/bottom_nav.h"
#include "app/error_screen.h"
#include "app/header_bar.h"
#include "app/help_panel.h"
#include "app/language_dialog.h"
#include "app/skip_link.h"
#include "app/spinner.h"
#include "app/theme.h"
#include "guidance/ui/notes_overlay.h"
#include "guidance/ui/tutorial_dialog.h"
#include "i18n/catalog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace taktora {

namespace {
// Used on wide windows only, and capped at the content width.
constexpr int kHelpPanelWidth = 420;
} // namespace

Shell::Shell(Preferences& prefs, PageRegistry& pages, Toaster& toaster, RecordingCursor& cursor,
             const QString& initialLocation, QWidget* parent)
    : QWidget(parent), m_prefs(prefs), m_pages(pages) {
    setObjectName(QStringLiteral("shell"));
    // Focus starts on the shell itself, so the first Tab reaches the skip link.
    setFocusPolicy(Qt::ClickFocus);
    // Parented to the shell, so it is deleted with it. It is created before ShellServices, which
    // keeps a reference to it.
    m_router = new Router(initialLocation, this);
    ShellServices::Hooks hooks;
    // The hooks capture this, and the shell owns the services through m_services, so the hooks
    // cannot outlive the shell.
    hooks.showError = [this](const QString& message, const QString& details) { showError(message, details); };
    hooks.restartInterface = [this] {
        if (m_restartHandler)
            m_restartHandler();
    };
    m_services = std::make_unique<ShellServices>(prefs, toaster, *m_router, cursor, std::move(hooks));
    theme::apply(m_services->isDark());

    buildLayout();
    connectParts();
    retranslate();
    // Application-wide, so history keys and mouse buttons work whichever child has focus; the
    // destructor removes it first.
    qApp->installEventFilter(this);
    // Called directly because locationChanged fires only on later changes, not for the initial
    // entry.
    showLocation();
}

Shell::~Shell() {
    // Pages (also those still waiting for deferred deletion) may use the
    // services while they are destroyed: remove every widget first.
    qApp->removeEventFilter(this);
    // The tutorial hangs on the window, which may outlive this shell.
    delete m_tutorial;
    // Only direct children are deleted, and their own children go with them. This runs in the
    // body, so every page is gone while the m_services member still exists.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void Shell::buildLayout() {
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("shellContent"));
    m_content->setAutoFillBackground(true);

    // Created first: the skip link leads the keyboard order.
    m_skipLink = new SkipLink(m_content);
    m_header = new HeaderBar(m_content);
    m_main = new QWidget(m_content);
    m_main->setObjectName(QStringLiteral("mainContent"));
    m_main->setFocusPolicy(Qt::ClickFocus);
    m_mainLayout = new QVBoxLayout(m_main);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->setSpacing(0);
    m_bottomNav = new BottomNav(m_content);
    // Stays hidden until updateNarrow finds the window narrower than kNarrowWidth.
    m_bottomNav->hide();

    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header);
    column->addWidget(m_main, 1);
    column->addWidget(m_bottomNav);

    // Needs *m_services, which is why the constructor creates the services before calling
    // buildLayout.
    m_help = new HelpPanel(*m_services, m_content);
    m_help->hide();
    // Notes and the home page's help button float at the bottom left of the page.
    m_notes = new NotesOverlay(
        *m_services, [s = m_services.get()]() -> Database& { return s->database(); }, m_content);

    // Which of the three screens shows is decided only by setCurrentWidget, not by the order they
    // were added.
    m_error = new ErrorScreen(this);
    m_spinner = new SpinnerScreen(this);
    m_stack = new QStackedLayout(this);
    m_stack->addWidget(m_content);
    m_stack->addWidget(m_error);
    m_stack->addWidget(m_spinner);
    m_stack->setCurrentWidget(m_content);

    m_languageDialog = new LanguageDialog(m_content, this);
}

void Shell::connectParts() {
    ShellServices& s = *m_services;
    connect(m_header, &HeaderBar::navigateRequested, m_router, &Router::navigate);
    connect(m_bottomNav, &BottomNav::navigateRequested, m_router, &Router::navigate);
    connect(m_bottomNav, &BottomNav::tapped, this, [this] { m_services->haptic(Haptic::Light); });
    // The header's help button toggles the panel.
    connect(m_header, &HeaderBar::helpRequested, this,
            [this] { m_help->isVisible() ? closeHelp() : openHelp(); });
    connect(m_help, &HelpPanel::closeRequested, this, &Shell::closeHelp);
    connect(m_help, &HelpPanel::reopenTutorialRequested, this, [this] {
        // Clears the stored onboarded flag, then closes help before the tutorial opens.
        m_prefs.remove(PrefKey::Onboarded);
        closeHelp();
        openTutorial();
    });
    // openOnboarding on the services reaches openTutorial only through this handler.
    s.setOnboardingHandler([this] { openTutorial(); });
    connect(m_notes, &NotesOverlay::helpRequested, this, &Shell::openHelp);
    connect(m_header, &HeaderBar::languageRequested, this, &Shell::openLanguagePicker);
    connect(m_languageDialog, &LanguageDialog::languageChosen, this,
            [this](const QString& code) { i18n::Catalog::instance().setLanguage(code, &m_prefs); });
    // Focus returns to the language button whenever the dialog closes.
    connect(m_languageDialog, &LanguageDialog::closed, this,
            [this] { m_header->languageButton()->setFocus(Qt::OtherFocusReason); });
    connect(m_header, &HeaderBar::domainToggleRequested, this, [this] {
        m_services->setDomain(m_services->isAdmin() ? WorkDomain::Production : WorkDomain::Administration);
    });
    connect(m_header, &HeaderBar::darkModeToggleRequested, this, [this] { m_services->toggleDarkMode(); });
    // The header follows any setDomain or setDarkMode call, not only its own toggles.
    connect(&s.events(), &ShellEvents::domainChanged, m_header, &HeaderBar::setDomain);
    connect(&s.events(), &ShellEvents::darkModeChanged, m_header, &HeaderBar::setDark);
    connect(m_skipLink, &QPushButton::clicked, this, [this] { m_main->setFocus(Qt::TabFocusReason); });
    connect(m_error, &ErrorScreen::retryRequested, this, &Shell::retry);
    connect(m_error, &ErrorScreen::reloadRequested, this, [this] { m_services->restartInterface(); });
    connect(m_router, &Router::locationChanged, this, &Shell::showLocation);
    connect(&i18n::Catalog::instance(), &i18n::Catalog::languageChanged, this, &Shell::retranslate);

    // Both signals fire only on changes, so the header is given the starting state here.
    m_header->setDomain(s.domain());
    m_header->setDark(s.isDark());
}

void Shell::retranslate() {
    const QString code = i18n::Catalog::instance().language();
    // Hyphenation and screen readers follow the language.
    setLocale(QLocale(code));
    m_header->retranslate();
    m_header->setLanguageCode(LanguageDialog::pickerCode(code));
    m_bottomNav->retranslate();
    m_error->retranslate();
    m_spinner->retranslate();
    m_help->retranslate();
    m_languageDialog->retranslate();
    m_skipLink->setText(i18n::tr(QStringLiteral("appShell.skipToMain")));
    m_skipLink->setAccessibleName(m_skipLink->text());
    m_main->setAccessibleName(i18n::tr(QStringLiteral("appShell.mainContent")));
    // Translated texts change widget sizes, such as the skip link's sizeHint, so the overlays are
    // placed again.
    placeOverlays();
}

int Shell::bottomInset() const {
    // The error and spinner screens cover the bottom navigation, so they report 0 even on a narrow
    // window.
    return m_narrow && m_stack->currentWidget() == m_content ? m_bottomNav->height() : 0;
}

bool Shell::isShowingError() const {
    return m_stack->currentWidget() == m_error;
}

bool Shell::isShowingSpinner() const {
    return m_stack->currentWidget() == m_spinner;
}

void Shell::openHelp() {
    QWidget* focus = QApplication::focusWidget();
    // The opener is recorded only when the panel was hidden. Focus inside the panel, or no focus
    // at all, falls back to the header's help button.
    if (m_help->isHidden())
        m_helpOpener = focus && !m_help->isAncestorOf(focus) ? focus : m_header->helpButton();
    m_help->reset();
    m_help->show();
    placeOverlays();
    m_help->raise();
    m_help->focusFirst();
}

void Shell::closeHelp() {
    if (m_help->isHidden())
        return;
    m_help->hide();
    // If the opener was deleted (the QPointer is then null) or is hidden, focus goes to the
    // header's help button instead.
    QWidget* back = m_helpOpener && m_helpOpener->isVisible() ? m_helpOpener.data() : m_header->helpButton();
    back->setFocus(Qt::OtherFocusReason);
}

TutorialDialog* Shell::tutorial() const {
    return m_tutorial;
}

void Shell::openTutorial() {
    // At most one tutorial at a time. m_tutorial becomes null once the deleteLater below
    // completes.
    if (m_tutorial)
        return;
    // The dialog pictures the window behind it: wait until there is one.
    if (!isVisible()) {
        // showEvent sees this flag and retries once the shell is visible.
        m_tutorialPending = true;
        return;
    }
    m_tutorialPending = false;
    closeHelp();
    auto* tutorial = new TutorialDialog(*m_services, this);
    m_tutorial = tutorial;
    connect(tutorial, &TutorialDialog::closedWith, this, [this, tutorial](bool dontShowAgain) {
        if (dontShowAgain)
            m_prefs.setOnboarded();
        // The tutorial itself emitted closedWith, so it is deleted later rather than inside its
        // own signal.
        tutorial->deleteLater();
    });
    tutorial->open();
}

void Shell::openLanguagePicker() {
    closeHelp();
    m_languageDialog->open(i18n::Catalog::instance().language());
}

void Shell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateNarrow();
    placeOverlays();
}

void Shell::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    updateNarrow();
    placeOverlays();
    // A zero-delay timer lets the show finish before the tutorial opens.
    if (m_tutorialPending)
        QTimer::singleShot(0, this, &Shell::openTutorial);
}

void Shell::updateNarrow() {
    const bool narrow = width() < kNarrowWidth;
    // Returns early only when both the flag and the nav's visibility already agree with the width,
    // so a nav shown or hidden elsewhere is brought back in line.
    if (narrow == m_narrow && m_bottomNav->isHidden() == !narrow)
        return;
    m_narrow = narrow;
    m_header->setNavRowVisible(!narrow);
    m_bottomNav->setVisible(narrow);
    // Applies the layout now, so the nav height and geometry read by bottomInset and placeOverlays
    // are current.
    if (m_content->layout())
        m_content->layout()->activate();
    Q_EMIT bottomInsetChanged(bottomInset());
}

void Shell::placeOverlays() {
    m_skipLink->move(12, 10);
    m_skipLink->resize(m_skipLink->sizeHint());
    m_skipLink->raise();
    // geometry().bottom() is the last pixel row, hence the +1.
    const int top = m_header->isVisible() ? m_header->geometry().bottom() + 1 : 0;
    const int bottom = m_narrow ? m_bottomNav->geometry().top() : m_content->height();
    m_help->setBottomSheet(m_narrow);
    if (m_narrow) {
        // A sheet rising from the bottom edge, over the bottom navigation.
        const int h = qMin(m_content->height() - top, qRound(m_content->height() * 0.88));
        m_help->setGeometry(0, m_content->height() - h, m_content->width(), qMax(0, h));
    } else {
        // Example: for content 1000 wide, w = 420 and the panel sits at x 580, running from the
        // header down to bottom.
        const int w = qMin(kHelpPanelWidth, m_content->width());
        m_help->setGeometry(m_content->width() - w, top, w, qMax(0, bottom - top));
    }
    // The notes sit 16 px above bottom, which is the bottom nav's top edge on narrow windows.
    m_notes->placeAt(QPoint(16, bottom - 16));
    m_help->raise();
    // The dialog is stretched over the whole shell only while it is visible.
    if (m_languageDialog->isVisible())
        m_languageDialog->setGeometry(rect());
}

bool Shell::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Only presses are handled, so releases and every other event pass through untouched.
    if (type != QEvent::MouseButtonPress && type != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Skips events for other windows, events while the shell is hidden and all input while the
    // language dialog is open, leaving the dialog its own keys and clicks.
    if (!widget || widget->window() != window() || !isVisible() || m_languageDialog->isVisible())
        return QWidget::eventFilter(watched, event);
    if (type == QEvent::MouseButtonPress) {
        const auto button = static_cast<QMouseEvent*>(event)->button();
        if (button == Qt::BackButton) {
            m_router->back();
            // Returning true consumes the press, so the widget under the cursor never sees it.
            return true;
        }
        if (button == Qt::ForwardButton) {
            m_router->forward();
            return true;
        }
    } else {
        auto* key = static_cast<QKeyEvent*>(event);
        // The help panel is modal: Escape closes it wherever the focus went.
        if (key->key() == Qt::Key_Escape && m_help->isVisible()) {
            closeHelp();
            return true;
        }
        // The modifiers must be exactly Alt, so Alt+Shift+Left passes through.
        if (key->modifiers() == Qt::AltModifier &&
            (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)) {
            key->key() == Qt::Key_Left ? m_router->back() : m_router->forward();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace taktora

/*
 * Shows one session's autosave in the page header: a setup button while no folder is configured,
 * else a status indicator. Both buttons open the folder chooser. `refresh` reads the configuration
 * and status again from `AutosaveService`, sets visibility, texts and tooltips, starts or stops
 * the pulse timer, and ends with `applyIcon`. It runs on the service's `statusChanged` for this
 * session id, after a folder is chosen, on language changes and when the watched window is
 * resized. While the state is Saving, the timer flips `m_pulseDim` so that `applyIcon` alternates
 * the icon colour.
 */
#include "session/ui/autosave_section.h"

#include "app/breakpoints.h"
#include "app/dialogs.h"
#include "app/icons.h"
#include "app/theme.h"
#include "exchange/autosave_service.h"
#include "i18n/catalog.h"
#include "recording/ui/session_style.h"

#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QTimer>
#include <QToolButton>

namespace taktora {
namespace {
using State = exchange::AutosaveStatus::State;
// Half-period of the saving pulse: the icon changes colour every 500 ms, so one full blink takes a
// second.
constexpr int kPulseMs = 500;

// Idle and any value not listed fall through to "idle".
const char* roleOf(State state) {
    switch (state) {
    case State::Saving:
        return "saving";
    case State::Saved:
        return "saved";
    case State::Error:
        return "error";
    case State::Idle:
        break;
    }
    return "idle";
}
} // namespace

AutosaveSection::AutosaveSection(ShellServices& services, exchange::AutosaveService& autosave, Id sessionId,
                                 QWidget* parent)
    : QWidget(parent), m_services(services), m_tr(services, QStringLiteral("session")), m_autosave(autosave),
      m_id(sessionId) {
    setObjectName(QStringLiteral("autosaveSection"));
    m_setup = new QToolButton(this);
    m_setup->setObjectName(QStringLiteral("autosaveSetup"));
    m_setup->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_setup->setCursor(Qt::PointingHandCursor);
    m_setup->setIconSize(QSize(18, 18));
    m_indicator = new QToolButton(this);
    m_indicator->setObjectName(QStringLiteral("autosaveIndicator"));
    m_indicator->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_indicator->setCursor(Qt::PointingHandCursor);
    m_indicator->setIconSize(QSize(18, 18));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_setup);
    layout->addWidget(m_indicator);
    // Both controls lead to the same chooser, so a configured folder can be changed from the
    // indicator.
    for (QToolButton* b : {m_setup, m_indicator})
        connect(b, &QToolButton::clicked, this, &AutosaveSection::chooseFolder);

    m_pulse = new QTimer(this);
    m_pulse->setInterval(kPulseMs);
    connect(m_pulse, &QTimer::timeout, this, [this] {
        m_pulseDim = !m_pulseDim;
        applyIcon();
    });
    // The service reports changes for every session; only this page's id triggers a refresh.
    connect(&m_autosave, &exchange::AutosaveService::statusChanged, this, [this](Id sessionId) {
        if (sessionId == m_id)
            refresh();
    });
    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, [this] { applyIcon(); });
    // `retranslate` ends in `refresh`, which sets the initial visibility, texts and icons.
    retranslate();
}

void AutosaveSection::chooseFolder() {
    // The chooser starts in the current target folder, or in the home folder when none is set.
    const QString start = m_autosave.target(m_id).value_or(QDir::homePath());
    dialogs::chooseFolder(window(), {m_tr("autosave.chooseFolder"), start, {}}, this,
                          [this](const QString& folder) {
                              // An empty result is treated as no choice and leaves everything as
                              // it was.
                              if (folder.isEmpty())
                                  return;
                              try {
                                  m_autosave.setTarget(m_id, folder);
                              } catch (const std::exception& e) {
                                  // When the folder is refused, the error appears as a toast and
                                  // no refresh or save is scheduled.
                                  m_services.toast(QString::fromUtf8(e.what()), ToastKind::Error);
                                  return;
                              }
                              refresh();
                              // The first file follows without any further change.
                              m_autosave.schedule(m_id);
                          });
}

void AutosaveSection::retranslate() {
    m_setup->setText(m_tr("autosave.setup"));
    m_setup->setToolTip(m_setup->text());
    m_setup->setAccessibleName(m_setup->text());
    refresh();
}

void AutosaveSection::refresh() {
    // Looked up each time: a refused folder removes the target and brings the button back.
    const bool configured = m_autosave.isConfigured(m_id);
    m_setup->setVisible(!configured);
    m_indicator->setVisible(configured);
    const exchange::AutosaveStatus status = m_autosave.status(m_id);
    if (status.state == State::Saving)
        m_pulse->start();
    else
        m_pulse->stop();
    // Each refresh restarts the pulse on the full accent colour.
    m_pulseDim = false;
    setTextRole(m_indicator, roleOf(status.state));

    QString time;
    QString tip = m_tr("autosave.active");
    if (status.state == State::Saved) {
        // `lastSavedAt` holds milliseconds since the epoch and is shown in local time, for example
        // "14:05".
        time = QDateTime::fromMSecsSinceEpoch(status.lastSavedAt)
                   .toLocalTime()
                   .toString(QStringLiteral("HH:mm"));
        tip = m_tr("autosave.lastSaved", {{QStringLiteral("time"), time}});
    } else if (status.state == State::Error) {
        // On Error, the tooltip is the service's message as given.
        tip = status.error;
    } else if (status.state == State::Saving) {
        tip = m_tr("autosave.saving");
    }
    // Narrow layouts keep the room for the title: symbols only, texts in tooltips.
    const bool wide = !window() || window()->width() >= kNarrowWidth;
    m_setup->setToolButtonStyle(wide ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    // `time` is empty unless the state is Saved, so the indicator becomes icon-only for every
    // other state and for every state on narrow layouts.
    m_indicator->setText(wide ? time : QString());
    m_indicator->setToolButtonStyle(m_indicator->text().isEmpty() ? Qt::ToolButtonIconOnly
                                                                  : Qt::ToolButtonTextBesideIcon);
    m_indicator->setToolTip(tip);
    // The accessible name matches the setup button's text; the changing status goes into the
    // description.
    m_indicator->setAccessibleName(m_tr("autosave.setup"));
    m_indicator->setAccessibleDescription(tip);
    applyIcon();
    // This is emitted on every refresh, whether or not anything changed, so listeners must
    // tolerate repeats.
    Q_EMIT widthMayHaveChanged();
}

void AutosaveSection::applyIcon() {
    const ThemeColors& c = theme::colors();
    m_setup->setIcon(icons::icon(QStringLiteral("autosave"), c.accent));
    const State state = m_autosave.status(m_id).state;
    switch (state) {
    case State::Saved:
        m_indicator->setIcon(icons::icon(QStringLiteral("check"), c.success));
        break;
    case State::Error:
        m_indicator->setIcon(icons::icon(QStringLiteral("alert"), c.error));
        break;
    case State::Saving:
        // While saving, the timer alternates the icon between `accent` and `accentSoft`.
        m_indicator->setIcon(icons::icon(QStringLiteral("autosave"), m_pulseDim ? c.accentSoft : c.accent));
        break;
    case State::Idle:
        m_indicator->setIcon(icons::icon(QStringLiteral("autosave"), c.textMuted));
        break;
    }
}

void AutosaveSection::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The top-level window can change when the widget is re-parented. The filter moves to the new
    // window, and `QPointer` clears the old pointer if that window is destroyed.
    if (window() != m_watchedWindow) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = window();
        m_watchedWindow->installEventFilter(this);
        refresh();
    }
}

bool AutosaveSection::eventFilter(QObject* watched, QEvent* event) {
    // The save time shows beside the symbol only on wide layouts.
    if (watched == m_watchedWindow && event->type() == QEvent::Resize)
        refresh();
    // Resize events are only observed, never consumed.
    return QWidget::eventFilter(watched, event);
}

} // namespace taktora

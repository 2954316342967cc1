/*
 * Full-page view of a failure: alert icon, title, message, Retry and Reload buttons that re-emit
 * as signals, and foldable details. setError stores message and details, folds the details and
 * refreshes all text through retranslate. An empty message falls back to a translated
 * unknown-error text. The details toggle shows only when there are details, and its label follows
 * whether they are open.
 */
#include "app/error_screen.h"

#include "app/icons.h"
#include "app/theme.h"
#include "i18n/catalog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace taktora {

ErrorScreen::ErrorScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("errorScreen"));
    setAttribute(Qt::WA_StyledBackground, true);

    m_icon = new QLabel(this);
    m_icon->setAlignment(Qt::AlignCenter);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("errorTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("errorMessage"));
    // Plain text, so an exception's message is shown as written and never read as markup.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    // Selectable so the user can copy the message.
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_retry = new QPushButton(this);
    m_retry->setProperty("primary", true);
    m_reload = new QPushButton(this);
    connect(m_retry, &QPushButton::clicked, this, &ErrorScreen::retryRequested);
    connect(m_reload, &QPushButton::clicked, this, &ErrorScreen::reloadRequested);

    m_toggle = new QPushButton(this);
    m_toggle->setFlat(true);
    m_details = new QPlainTextEdit(this);
    m_details->setObjectName(QStringLiteral("errorDetails"));
    m_details->setReadOnly(true);
    m_details->setFont(QFont(QStringLiteral("monospace")));
    m_details->setMaximumHeight(220);
    m_details->hide();
    connect(m_toggle, &QPushButton::clicked, this, [this] {
        m_details->setVisible(m_details->isHidden());
        updateDetailsToggle();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_retry);
    buttons->addWidget(m_reload);
    buttons->addStretch(1);

    auto* column = new QVBoxLayout;
    column->setSpacing(12);
    column->addWidget(m_icon);
    column->addWidget(m_title);
    column->addWidget(m_message);
    column->addSpacing(8);
    column->addLayout(buttons);
    column->addWidget(m_toggle, 0, Qt::AlignHCenter);
    column->addWidget(m_details);

    auto* centre = new QWidget(this);
    // At most 600 wide. The weight of 100 against the stretches of 1 gives the column nearly all
    // the width up to that limit.
    centre->setMaximumWidth(600);
    centre->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    centre->setLayout(column);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(centre, 100);
    row->addStretch(1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 24, 24, 24);
    outer->addStretch(1);
    outer->addLayout(row);
    // Stretch 1 above and 2 below puts the column a third of the way down the spare height.
    outer->addStretch(2);

    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, &ErrorScreen::refreshIcon);
    refreshIcon();
    retranslate();
}

void ErrorScreen::setError(const QString& message, const QString& details) {
    m_messageText = message;
    m_details->setPlainText(details);
    // A new error always starts with its details folded.
    m_details->hide();
    retranslate();
}

void ErrorScreen::retranslate() {
    m_title->setText(i18n::tr(QStringLiteral("errorBoundary.title")));
    // The message is kept apart from the label, so a language change can still swap in the
    // translated fallback.
    m_message->setText(m_messageText.isEmpty() ? i18n::tr(QStringLiteral("errorBoundary.unknownError"))
                                               : m_messageText);
    m_retry->setText(i18n::tr(QStringLiteral("errorBoundary.retry")));
    m_retry->setAccessibleName(m_retry->text());
    m_reload->setText(i18n::tr(QStringLiteral("errorBoundary.reloadPage")));
    m_reload->setAccessibleName(m_reload->text());
    m_icon->setAccessibleName(m_title->text());
    updateDetailsToggle();
}

void ErrorScreen::updateDetailsToggle() {
    // No details, no toggle; this is also checked on every retranslate.
    m_toggle->setVisible(!m_details->toPlainText().isEmpty());
    m_toggle->setText(i18n::tr(m_details->isHidden() ? QStringLiteral("errorBoundary.showDetails")
                                                     : QStringLiteral("errorBoundary.hideDetails")));
    m_toggle->setAccessibleName(m_toggle->text());
}

void ErrorScreen::refreshIcon() {
    // Drawn at the widget's device pixel ratio in the theme's error colour, and redrawn on every
    // theme change.
    m_icon->setPixmap(icons::pixmap(QStringLiteral("alert"), theme::colors().error, 56, devicePixelRatioF()));
}

} // namespace taktora

/*
 * Builds the top bar as one horizontal row of buttons and turns their clicks into HeaderBar
 * signals. The domain and dark mode buttons reflect the state passed to setDomain and setDark:
 * each setter stores the value, then redraws the icons and relabels, so the icon and the label
 * describe the same state. Icons are redrawn on every theme notifier change. Text is refreshed by
 * retranslate, which the owner calls after a language switch.
 */
#include "app/header_bar.h"

#include "app/icons.h"
#include "app/nav_row.h"
#include "app/theme.h"
#include "i18n/catalog.h"
#include "store/identity.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace taktora {

namespace {

// Common setup for the header's icon buttons, which all share one object name.
QToolButton* makeIconButton(QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("headerButton"));
    b->setIconSize(QSize(20, 20));
    b->setFocusPolicy(Qt::StrongFocus);
    b->setAutoRaise(true);
    return b;
}

// Accessible name and tooltip are set separately because the domain switch uses one to name the
// action and the other to name the current domain.
void setLabel(QToolButton* button, const QString& label, const QString& tooltip) {
    button->setAccessibleName(label);
    button->setToolTip(tooltip);
}

} // namespace

HeaderBar::HeaderBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("shellHeader"));
    setAttribute(Qt::WA_StyledBackground, true);
    setFixedHeight(56);

    m_brand = new QToolButton(this);
    m_brand->setObjectName(QStringLiteral("brand"));
    m_brand->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_brand->setIcon(icons::logo());
    m_brand->setIconSize(QSize(28, 28));
    m_brand->setText(QString::fromLatin1(identity::kProductName));
    m_brand->setFocusPolicy(Qt::StrongFocus);
    QFont brandFont = m_brand->font();
    // The brand text is a quarter larger than the button's default font, and bold.
    brandFont.setPointSizeF(brandFont.pointSizeF() * 1.25);
    brandFont.setBold(true);
    m_brand->setFont(brandFont);
    connect(m_brand, &QToolButton::clicked, this, [this] { Q_EMIT navigateRequested(QStringLiteral("/")); });

    m_nav = new NavRow(this);
    connect(m_nav, &NavRow::navigateRequested, this, &HeaderBar::navigateRequested);
    // The spacer takes the stretch the navigation row would otherwise hold, so the right-hand
    // buttons stay at the right edge when the row is hidden; setNavRowVisible shows exactly one of
    // the two.
    m_spacer = new QWidget(this);
    m_spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_spacer->hide();

    m_help = makeIconButton(this);
    connect(m_help, &QToolButton::clicked, this, &HeaderBar::helpRequested);

    m_language = makeIconButton(this);
    m_language->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_language->setIconSize(QSize(14, 14));
    // The arrow sits after the code.
    m_language->setLayoutDirection(Qt::RightToLeft);
    QFont codeFont = m_language->font();
    codeFont.setBold(true);
    m_language->setFont(codeFont);
    connect(m_language, &QToolButton::clicked, this, &HeaderBar::languageRequested);

    m_domain = makeIconButton(this);
    connect(m_domain, &QToolButton::clicked, this, &HeaderBar::domainToggleRequested);
    m_dark = makeIconButton(this);
    connect(m_dark, &QToolButton::clicked, this, &HeaderBar::darkModeToggleRequested);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 6, 12, 6);
    layout->setSpacing(6);
    layout->addWidget(m_brand);
    layout->addSpacing(8);
    layout->addWidget(m_nav, 1);
    layout->addWidget(m_spacer, 1);
    layout->addSpacing(8);
    layout->addWidget(m_help);
    layout->addWidget(m_language);
    layout->addWidget(m_domain);
    layout->addWidget(m_dark);

    // Icons are tinted with the theme's muted text color, so they must be redrawn whenever the
    // theme changes.
    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, &HeaderBar::refreshIcons);
    // Labels and icons are filled before the first show, from the defaults Production and dark.
    retranslate();
    refreshIcons();
}

void HeaderBar::setActivePath(const QString& path) {
    m_nav->setActivePath(path);
}

void HeaderBar::setNavRowVisible(bool visible) {
    m_nav->setVisible(visible);
    m_spacer->setVisible(!visible);
}

void HeaderBar::setLanguageCode(const QString& code) {
    // Shown upper-cased, e.g. "de" appears as "DE".
    m_language->setText(code.toUpper());
}

void HeaderBar::setDomain(WorkDomain domain) {
    m_domainValue = domain;
    refreshIcons();
    retranslateSwitches();
}

void HeaderBar::setDark(bool dark) {
    m_darkValue = dark;
    refreshIcons();
    retranslateSwitches();
}

void HeaderBar::retranslate() {
    m_brand->setAccessibleName(i18n::tr(QStringLiteral("header.home")));
    m_brand->setToolTip(i18n::tr(QStringLiteral("header.home")));
    setLabel(m_help, i18n::tr(QStringLiteral("header.openHelp")),
             i18n::tr(QStringLiteral("header.helpGuide")));
    const QString language = i18n::tr(QStringLiteral("header.language"));
    setLabel(m_language, language, language);
    m_nav->retranslate();
    retranslateSwitches();
}

void HeaderBar::retranslateSwitches() {
    // The accessible name offers the action a click will take: in Administration it offers
    // Production. The tooltip names the current domain instead.
    const bool admin = m_domainValue == WorkDomain::Administration;
    setLabel(
        m_domain,
        i18n::tr(admin ? QStringLiteral("header.switchToProduction")
                       : QStringLiteral("header.switchToAdmin")),
        i18n::tr(admin ? QStringLiteral("header.domainAdmin") : QStringLiteral("header.domainProduction")));
    // Offers the opposite of the current mode: while dark, the button reads as the light-mode
    // action.
    const QString dark =
        i18n::tr(m_darkValue ? QStringLiteral("header.lightMode") : QStringLiteral("header.darkMode"));
    setLabel(m_dark, dark, dark);
}

void HeaderBar::refreshIcons() {
    const ThemeColors& c = theme::colors();
    m_help->setIcon(icons::icon(QStringLiteral("help"), c.textMuted));
    m_language->setIcon(icons::icon(QStringLiteral("chevron-down"), c.textMuted, {}, 14));
    // The icon shows the current domain, while the label offers the other one.
    m_domain->setIcon(icons::icon(m_domainValue == WorkDomain::Administration
                                      ? QStringLiteral("administration")
                                      : QStringLiteral("production"),
                                  c.textMuted));
    m_dark->setIcon(icons::icon(m_darkValue ? QStringLiteral("sun") : QStringLiteral("moon"), c.textMuted));
}

} // namespace taktora

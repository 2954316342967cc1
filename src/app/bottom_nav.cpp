/*
 * A row of checkable tool buttons, one per kNavItems entry. Their checked state follows only
 * setActivePath. A click undoes its own toggle and instead emits tapped and navigateRequested.
 * Labels come from retranslate, and icons are redrawn on every theme change.
 */
#include "app/bottom_nav.h"

#include "app/icons.h"
#include "app/nav_items.h"
#include "app/theme.h"
#include "i18n/catalog.h"

#include <QHBoxLayout>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QToolButton>

namespace taktora {

BottomNav::BottomNav(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("bottomNav"));
    setAttribute(Qt::WA_StyledBackground, true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(2);
    for (const NavItem& item : kNavItems) {
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("bottomNavItem"));
        button->setCheckable(true);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(22, 22));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        button->setMinimumWidth(0);
        button->setFocusPolicy(Qt::StrongFocus);
        QFont f = button->font();
        f.setPointSizeF(f.pointSizeF() * 0.9);
        button->setFont(f);
        const QString path = QString::fromLatin1(item.path);
        // Stored on the button so setActivePath can match it against the route.
        button->setProperty("navPath", path);
        // As in the header: a click or an assistive toggle navigates; the mark follows the route.
        connect(button, &QToolButton::toggled, this, [this, path, button] {
            // Toggles made by setActivePath itself must not request navigation.
            if (m_syncing)
                return;
            const QSignalBlocker block(button);
            // Puts the check back to the route's state with signals blocked, so the mark moves
            // only when setActivePath reports the new route.
            button->setChecked(button->property("active").toBool());
            Q_EMIT tapped();
            Q_EMIT navigateRequested(path);
        });
        layout->addWidget(button, 1);
        m_items.push_back(button);
    }
    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, &BottomNav::refreshIcons);
    retranslate();
    refreshIcons();
}

void BottomNav::setActivePath(const QString& path) {
    // Held true for the loop, so the toggled handlers ignore these changes.
    const QScopedValueRollback syncing(m_syncing, true);
    for (QToolButton* b : m_items) {
        const bool active = b->property("navPath").toString() == path;
        b->setProperty("active", active);
        b->setChecked(active);
    }
}

void BottomNav::retranslate() {
    setAccessibleName(i18n::tr(QStringLiteral("nav.mainNav")));
    // m_items and kNavItems share indices because the constructor adds one button per item, in
    // order.
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const QString label = i18n::tr(QString::fromLatin1(kNavItems[i].labelKey));
        m_items[i]->setText(label);
        m_items[i]->setAccessibleName(label);
    }
}

void BottomNav::refreshIcons() {
    const ThemeColors& c = theme::colors();
    for (std::size_t i = 0; i < m_items.size(); ++i)
        m_items[i]->setIcon(
            icons::icon(QString::fromLatin1(kNavItems[i].icon), c.textMuted, c.accentSoftText, 22));
}

} // namespace taktora

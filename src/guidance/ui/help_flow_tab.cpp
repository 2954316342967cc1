/*
 * Shows the flow stations as a vertical timeline. Each refresh() deletes the previous rows and
 * builds one per station: a numbered marker on the left, and an icon, title and body on the right.
 * It also runs whenever the theme notifier reports a change, because the icon pixmaps are painted
 * in the current accent color and would otherwise keep the old one.
 */
#include "guidance/ui/help_flow_tab.h"

#include "app/icons.h"
#include "app/services.h"
#include "app/theme.h"
#include "guidance/help_guide.h"
#include "guidance/ui/help_timeline_marker.h"
#include "recording/ui/session_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace taktora {

HelpFlowTab::HelpFlowTab(const ShellServices& services, QWidget* parent)
    : QWidget(parent), m_services(services), m_layout(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("helpFlowTab"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, &HelpFlowTab::refresh);
    refresh();
}

void HelpFlowTab::refresh() {
    QLayoutItem* item;
    // The stretch added by the last build has no widget; only its layout item is deleted.
    while ((item = m_layout->takeAt(0))) {
        delete item->widget();
        delete item;
    }
    const Texts tr(m_services, QStringLiteral("help"));
    const auto stations = guidance::flowStations(m_services.isAdmin());
    const ThemeColors& c = theme::colors();
    for (size_t i = 0; i < stations.size(); ++i) {
        const guidance::FlowStation& s = stations[i];
        auto* row = new QWidget(this);
        row->setObjectName(QStringLiteral("helpFlowStation"));
        // Numbers are 1-based for display: the third station is announced with nr 3.
        row->setAccessibleName(
            tr("panel.station", {{QStringLiteral("nr"), int(i) + 1}, {QStringLiteral("title"), s.title}}));
        auto* marker = new HelpTimelineMarker(row);
        marker->setNumber(int(i) + 1);
        // Only the final row drops its connector, so the line stops at the last circle.
        marker->setLast(i + 1 == stations.size());
        auto* icon = new QLabel(row);
        // Passing devicePixelRatioF keeps the 18-pixel icon sharp on high-density screens.
        icon->setPixmap(icons::pixmap(s.icon, c.accent, 18, devicePixelRatioF()));
        QLabel* title = textLabel(row, "stepName");
        title->setText(s.title);
        QLabel* body = textLabel(row, "muted");
        body->setText(s.body);
        auto* head = new QHBoxLayout;
        head->setSpacing(8);
        head->addWidget(icon, 0, Qt::AlignVCenter);
        head->addWidget(title, 1);
        auto* text = new QVBoxLayout;
        text->setContentsMargins(0, 4, 0, 18);
        text->setSpacing(4);
        text->addLayout(head);
        text->addWidget(body);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(12);
        rowLayout->addWidget(marker);
        rowLayout->addLayout(text, 1);
        m_layout->addWidget(row);
    }
    m_layout->addStretch(1);
}

} // namespace taktora

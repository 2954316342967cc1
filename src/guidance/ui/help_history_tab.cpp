/*
 * Shows the history entries as a vertical timeline: one row per entry, with a marker on the left
 * and period, title and body stacked on the right. refresh() deletes every previous row and
 * rebuilds from the entries for the current domain variant, so it can run again after a language
 * or domain change.
 */
#include "guidance/ui/help_history_tab.h"

#include "app/services.h"
#include "guidance/help_guide.h"
#include "guidance/ui/help_timeline_marker.h"
#include "recording/ui/session_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace taktora {

HelpHistoryTab::HelpHistoryTab(const ShellServices& services, QWidget* parent)
    : QWidget(parent), m_services(services), m_layout(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("helpHistoryTab"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    refresh();
}

void HelpHistoryTab::refresh() {
    QLayoutItem* item;
    while ((item = m_layout->takeAt(0))) {
        delete item->widget();
        delete item;
    }
    const auto entries = guidance::historyEntries(m_services.isAdmin());
    for (size_t i = 0; i < entries.size(); ++i) {
        const guidance::HistoryEntry& e = entries[i];
        auto* row = new QWidget(this);
        row->setObjectName(QStringLiteral("helpHistoryEntry"));
        auto* marker = new HelpTimelineMarker(row);
        // These markers carry no number. Only the final entry gets an icon and loses its
        // connector; the others are empty circles joined downward.
        marker->setIcon(i + 1 == entries.size() ? QStringLiteral("arrow-path") : QString());
        marker->setLast(i + 1 == entries.size());
        QLabel* period = textLabel(row, "accent");
        period->setText(e.period);
        QLabel* title = textLabel(row, "stepName");
        title->setText(e.title);
        QLabel* body = textLabel(row, nullptr);
        body->setText(e.body);
        auto* text = new QVBoxLayout;
        text->setContentsMargins(0, 4, 0, 20);
        text->setSpacing(4);
        text->addWidget(period);
        text->addWidget(title);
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

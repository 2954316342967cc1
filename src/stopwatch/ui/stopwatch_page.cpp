#include "stopwatch/ui/stopwatch_page.h"

#include "app/services.h"
#include "i18n/catalog.h"
#include "recording/ui/session_style.h"
#include "stopwatch/ui/cycles_stopwatch.h"
#include "stopwatch/ui/lap_stopwatch_view.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace taktora {

StopwatchPage::StopwatchPage(ShellServices& services, QWidget* parent)
    : StopwatchPage(services, services.database(), parent) {}

StopwatchPage::StopwatchPage(ShellServices& services, Database& db, QWidget* parent)
    : QWidget(parent), m_services(services) {
    setObjectName(QStringLiteral("stopwatchPage"));
    const CentredColumn column = centredColumn(this, QStringLiteral("stopwatchScroll"), 1100);
    auto* pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(column.scroll);
    column.layout->setContentsMargins(20, 14, 20, 28);
    column.layout->setSpacing(16);

    m_title = textLabel(column.content, "title", false);
    m_cyclesButton = new QPushButton(column.content);
    m_simpleButton = new QPushButton(column.content);
    m_editOrder = new QPushButton(column.content);
    m_editOrder->setObjectName(QStringLiteral("editOrderButton"));
    m_editOrder->setCheckable(true);
    auto* modes = new QButtonGroup(this);
    for (QPushButton* b : {m_cyclesButton, m_simpleButton}) {
        b->setCheckable(true);
        b->setObjectName(QStringLiteral("modeButton"));
        modes->addButton(b);
    }
    m_cyclesButton->setChecked(true);
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(m_title, 1);
    head->addWidget(m_editOrder);
    head->addWidget(m_cyclesButton);
    head->addWidget(m_simpleButton);

    // Only one mode is shown; the hidden one takes no room.
    m_cycles = new CyclesStopwatch(services, db, column.content);
    m_simple = new LapStopwatchView(services, db, column.content);
    m_simple->hide();
    column.layout->addLayout(head);
    column.layout->addWidget(m_cycles);
    column.layout->addWidget(m_simple);
    column.layout->addStretch(1);

    connect(m_cyclesButton, &QPushButton::clicked, this, [this] { showSimpleMode(false); });
    connect(m_simpleButton, &QPushButton::clicked, this, [this] { showSimpleMode(true); });
    connect(m_editOrder, &QPushButton::toggled, this, [this](bool on) {
        m_cycles->setEditingOrder(on);
        retranslate();
    });
    connect(&i18n::Catalog::instance(), &i18n::Catalog::languageChanged, this, &StopwatchPage::retranslate);
    retranslate();
}

void StopwatchPage::setClock(MonotonicClock clock) {
    m_cycles->setClock(clock);
    m_simple->setClock(std::move(clock));
}

bool StopwatchPage::isSimpleMode() const {
    return !m_simple->isHidden();
}

void StopwatchPage::showSimpleMode(bool simple) {
    m_cycles->setVisible(!simple);
    m_simple->setVisible(simple);
    (simple ? m_simpleButton : m_cyclesButton)->setChecked(true);
    m_editOrder->setVisible(!simple);
    if (simple && m_editOrder->isChecked())
        m_editOrder->setChecked(false);
}

void StopwatchPage::retranslate() {
    const Texts tr(m_services, QStringLiteral("recording"));
    m_title->setText(tr("times.title"));
    m_cyclesButton->setText(tr("times.cycles"));
    m_simpleButton->setText(tr("times.simple"));
    m_editOrder->setText(tr(m_editOrder->isChecked() ? "times.editDone" : "times.editOrder"));
    for (QPushButton* b : {m_cyclesButton, m_simpleButton, m_editOrder})
        b->setAccessibleName(b->text());
    m_cycles->retranslate();
    m_simple->retranslate();
}

} // namespace taktora

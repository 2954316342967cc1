/*
 * Builds the dashboard card's toolbar and keeps it in step with a DashboardLayout and the editing
 * flag. The owner calls showState() with each layout change; it sets which controls show, rebuilds
 * the chips when needed and retranslates when editing flips. The add buttons open one of two item
 * lists, which live on the overlay widget so they can cover the card. While a list is open, an
 * application-wide event filter closes it on any press outside. The toolbar turns clicks into
 * signals and leaves every layout change to the receiver.
 */
#include "analysis/ui/dashboard_toolbar.h"

#include "analysis/dashboard_tables.h"
#include "analysis/dashboard_widgets.h"
#include "analysis/ui/dashboard_builtin_widgets.h"
#include "analysis/ui/plain_label.h"
#include "app/flow_layout.h"
#include "app/services.h"
#include "recording/ui/session_style.h"

#include <algorithm>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace taktora::analysis {
namespace {

// Builds a text key from a widget id by capitalising its first letter, e.g. "steps" gives
// "dashboard.widgetSteps".
QString widgetNameKey(const QString& id) {
    QString key = id;
    key[0] = key[0].toUpper();
    return QStringLiteral("dashboard.widget") + key;
}

} // namespace

DashboardToolbar::DashboardToolbar(ShellServices& services, QWidget* overlay, QWidget* parent)
    : QWidget(parent), m_services(services), m_overlay(overlay) {
    setObjectName(QStringLiteral("dashboardToolbar"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->addStretch(1);
    m_reset = button(QStringLiteral("dashboardReset"));
    m_addTable = button(QStringLiteral("dashboardAddTable"));
    m_addChart = button(QStringLiteral("dashboardAddChart"));
    m_limit = plainLabel(this, "muted");
    m_limit->setObjectName(QStringLiteral("dashboardLimit"));
    m_toggle = button(QStringLiteral("dashboardEditToggle"));
    // Checkable so that showState() can show the edit mode as the toggle's checked look.
    m_toggle->setCheckable(true);
    for (QWidget* w : std::initializer_list<QWidget*>{m_reset, m_addTable, m_addChart, m_limit, m_toggle})
        row->addWidget(w);
    column->addLayout(row);
    connect(m_toggle, &QPushButton::clicked, this, [this] { Q_EMIT editToggled(); });
    connect(m_reset, &QPushButton::clicked, this, [this] { Q_EMIT resetRequested(); });
    // A second click on the same add button closes its list, and a click on the other button
    // switches to the other list.
    connect(m_addTable, &QPushButton::clicked, this,
            [this] { setOpenList(m_open == List::Tables ? List::None : List::Tables); });
    connect(m_addChart, &QPushButton::clicked, this,
            [this] { setOpenList(m_open == List::Charts ? List::None : List::Charts); });

    // The lists are children of the overlay, not the toolbar, so they can be raised over the
    // card's content below the toolbar's own bounds.
    m_tableList = new QFrame(overlay);
    m_chartList = new QFrame(overlay);
    for (QFrame* list : {m_tableList, m_chartList}) {
        list->setObjectName(list == m_tableList ? QStringLiteral("dashboardTableList")
                                                : QStringLiteral("dashboardChartList"));
        list->setProperty("role", QStringLiteral("addList"));
        auto* items = new QVBoxLayout(list);
        items->setContentsMargins(6, 6, 6, 6);
        items->setSpacing(2);
        list->hide();
    }

    m_chips = new QWidget(this);
    m_chips->setObjectName(QStringLiteral("dashboardChips"));
    m_chipFlow = new FlowLayout(m_chips, 6, 6);
    m_chipFlow->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_chips);
    fillLists();
    retranslate();
    // Only the toggle shows until showState() is called with editing on.
    for (QWidget* w : std::initializer_list<QWidget*>{m_reset, m_addTable, m_addChart, m_limit, m_chips})
        w->hide();
}

DashboardToolbar::~DashboardToolbar() {
    // The filter is installed on qApp, so it must be removed if a list is still open when the
    // toolbar dies.
    if (m_watching)
        qApp->removeEventFilter(this);
}

QPushButton* DashboardToolbar::button(const QString& objectName) {
    auto* b = new QPushButton(this);
    b->setObjectName(objectName);
    cardButton(b);
    return b;
}

void DashboardToolbar::fillLists() {
    const auto add = [this](QFrame* list, const QString& property, const QString& value,
                            const UserWidget& config) {
        auto* item = new QPushButton(list);
        item->setObjectName(QStringLiteral("dashboardAddItem"));
        // retranslate() reads this property back to find the item's title key.
        item->setProperty(property.toLatin1().constData(), value);
        cardButton(item);
        // The config is captured by value, so each item emits its own template or chart widget.
        connect(item, &QPushButton::clicked, this, [this, config] {
            setOpenList(List::None);
            Q_EMIT addRequested(config);
        });
        list->layout()->addWidget(item);
    };
    for (const TableTemplate& t : tableTemplates())
        add(m_tableList, QStringLiteral("template"), t.key, tableWidget(t.key));
    for (const ChartChoice& c : dashboardChartChoices())
        add(m_chartList, QStringLiteral("chartType"), c.chartType, chartWidget(c.chartType));
}

void DashboardToolbar::retranslate() {
    const Texts tr(m_services, QStringLiteral("session"));
    m_reset->setText(tr("dashboard.resetLayout"));
    // The arrow suffix is only in the visible text; the accessible name stays plain.
    m_addTable->setText(tr("dashboard.addTable") + QStringLiteral(" \u25BE"));
    m_addTable->setAccessibleName(tr("dashboard.addTable"));
    m_addChart->setText(tr("dashboard.addChart") + QStringLiteral(" \u25BE"));
    m_addChart->setAccessibleName(tr("dashboard.addChart"));
    m_limit->setText(tr("dashboard.widgetLimitReached"));
    m_toggle->setText(m_editing ? tr("dashboard.editDone") : tr("dashboard.customize"));
    m_toggle->setAccessibleName(m_editing ? tr("dashboard.editDoneAriaLabel")
                                          : tr("dashboard.customizeAriaLabel"));
    for (QPushButton* item : m_tableList->findChildren<QPushButton*>()) {
        const TableTemplate* t = findTableTemplate(item->property("template").toString());
        item->setText(t ? tr(t->titleKey) : QString());
    }
    for (QPushButton* item : m_chartList->findChildren<QPushButton*>()) {
        for (const ChartChoice& c : dashboardChartChoices())
            if (c.chartType == item->property("chartType").toString())
                item->setText(tr(c.labelKey));
    }
    m_chipOrder.clear(); // chips take their names anew on the next showState()
}

void DashboardToolbar::showChips(const DashboardLayout& layout) {
    QStringList order;
    // Only built-in widgets get chips; ids in the order that are not built-in are skipped.
    for (const QString& id : layout.order())
        if (builtInWidgets().contains(id))
            order << id;
    if (order != m_chipOrder) {
        m_chipOrder = order;
        // Chips are rebuilt only when the set or order of ids changed. Clearing the parent right
        // away drops the old chips from m_chips's children, so the findChildren loop below sees
        // only the new ones; deleteLater defers the actual deletion to the event loop.
        while (QLayoutItem* item = m_chipFlow->takeAt(0)) {
            if (QWidget* old = item->widget()) {
                old->hide();
                old->setParent(nullptr);
                old->deleteLater();
            }
            delete item;
        }
        for (const QString& id : order) {
            auto* chip = new QPushButton(m_chips);
            chip->setObjectName(QStringLiteral("dashboardChip"));
            chip->setProperty("widgetId", id);
            chip->setCheckable(true);
            cardButton(chip);
            connect(chip, &QPushButton::clicked, this, [this, id] { Q_EMIT hiddenToggled(id); });
            m_chipFlow->addWidget(chip);
        }
    }
    const Texts tr(m_services, QStringLiteral("session"));
    for (QPushButton* chip : m_chips->findChildren<QPushButton*>()) {
        const QString id = chip->property("widgetId").toString();
        const bool hidden = layout.isHidden(id);
        const QString name = tr(widgetNameKey(id));
        // A hollow circle marks a hidden widget and a filled one a shown widget; the checked state
        // says the same.
        chip->setText((hidden ? QStringLiteral("\u25CB ") : QStringLiteral("\u25CF ")) + name);
        chip->setAccessibleName(name);
        chip->setChecked(!hidden);
        setStyleFlag(chip, "widgetHidden", hidden);
    }
}

void DashboardToolbar::showState(const DashboardLayout& layout, bool editing) {
    // Read before m_editing is overwritten, so the retranslate at the end runs only when the mode
    // flips and the toggle's text follows the new mode.
    const bool changed = editing != m_editing;
    m_editing = editing;
    const bool canAdd = layout.canAddWidget();
    m_reset->setVisible(editing);
    m_addTable->setVisible(editing && canAdd);
    m_addChart->setVisible(editing && canAdd);
    m_limit->setVisible(editing && !canAdd);
    m_chips->setVisible(editing);
    m_toggle->setChecked(editing);
    // At the widget limit the add buttons are hidden, so a list that is still open would have no
    // opener.
    if (!editing || !canAdd)
        setOpenList(List::None);
    if (editing)
        showChips(layout);
    if (changed)
        retranslate();
}

void DashboardToolbar::setOpenList(List list) {
    m_open = list;
    m_tableList->setVisible(list == List::Tables);
    m_chartList->setVisible(list == List::Charts);
    placeOpenList();
    setStyleFlag(m_addTable, "open", list == List::Tables);
    setStyleFlag(m_addChart, "open", list == List::Charts);
    const bool watch = list != List::None;
    // m_watching keeps each install paired with one removal, however often the same list is set.
    if (watch != m_watching) {
        m_watching = watch;
        if (watch)
            qApp->installEventFilter(this);
        else
            qApp->removeEventFilter(this);
    }
}

void DashboardToolbar::placeOpenList() {
    if (m_open == List::None) {
        m_overlay->setMinimumHeight(0);
        return;
    }
    QWidget* list = m_open == List::Tables ? m_tableList : m_chartList;
    QWidget* opener = m_open == List::Tables ? m_addTable : m_addChart;
    list->adjustSize();
    // Right-aligned under its button, kept inside the card.
    const QPoint corner = opener->mapTo(m_overlay, opener->rect().bottomRight());
    // QRect::bottomRight() is one pixel short of the right edge, hence the +1. Example: corner x
    // 300, list width 180, overlay width 400 gives 121, inside [0, 220]. If the overlay is
    // narrower than the list, the upper bound becomes 0 and the list starts at the left edge.
    const int x =
        std::clamp(corner.x() + 1 - list->width(), 0, std::max(0, m_overlay->width() - list->width()));
    list->move(x, corner.y() + 4);
    list->raise();
    // A card with few widgets grows so that the list is not cut off.
    m_overlay->setMinimumHeight(list->geometry().bottom() + 12);
}

bool DashboardToolbar::eventFilter(QObject* watched, QEvent* event) {
    // Only installed while a list is open, so m_open here is Tables or Charts.
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        QWidget* list = m_open == List::Tables ? m_tableList : m_chartList;
        QWidget* opener = m_open == List::Tables ? m_addTable : m_addChart;
        const bool inside = widget == list || list->isAncestorOf(widget) || widget == opener;
        // The opener's own click toggles the list; anything else outside closes it.
        if (!inside)
            setOpenList(List::None);
    }
    // The press is never consumed, so the click still reaches the widget it was aimed at.
    return QObject::eventFilter(watched, event);
}

} // namespace taktora::analysis

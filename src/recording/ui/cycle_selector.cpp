#include "recording/ui/cycle_selector.h"

#include "app/theme.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace taktora {

namespace {
constexpr int kTabHeight = 36;
}

CycleSelector::CycleSelector(QWidget* parent) : QWidget(parent) {
    m_strip = new QWidget;
    m_strip->setObjectName(QStringLiteral("cycleStrip"));
    m_stripLayout = new QHBoxLayout(m_strip);
    m_stripLayout->setContentsMargins(2, 2, 2, 2);
    m_stripLayout->setSpacing(4);
    m_stripLayout->addStretch(1);

    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_strip);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setFixedHeight(kTabHeight + 16);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_strip->setAutoFillBackground(false);

    // "+" follows the last tab and scrolls with them.
    m_add = new QToolButton(m_strip);
    m_add->setText(QStringLiteral("+"));
    m_add->setObjectName(QStringLiteral("cycleAdd"));
    m_add->setFixedSize(kTabHeight, kTabHeight);
    m_add->setCursor(Qt::PointingHandCursor);
    connect(m_add, &QToolButton::clicked, this, &CycleSelector::addRequested);

    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);

    m_stripLayout->insertWidget(0, m_add);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_scroll, 1);
}

void CycleSelector::setTexts(const QString& groupLabel, const QString& addLabel, const QString& addTooltip) {
    setAccessibleName(groupLabel);
    m_strip->setAccessibleName(groupLabel);
    m_add->setAccessibleName(addLabel);
    m_add->setToolTip(addTooltip);
}

void CycleSelector::setCount(int cycles) {
    cycles = std::max(0, cycles);
    while (int(m_tabs.size()) > cycles) {
        delete m_tabs.back();
        m_tabs.pop_back();
    }
    while (int(m_tabs.size()) < cycles) {
        const int index = int(m_tabs.size());
        auto* tab = new QToolButton(m_strip);
        tab->setCheckable(true);
        tab->setText(QStringLiteral("Z%1").arg(index + 1));
        tab->setAccessibleName(tab->text());
        tab->setFixedHeight(kTabHeight);
        tab->setCursor(Qt::PointingHandCursor);
        tab->installEventFilter(this);
        connect(tab, &QToolButton::toggled, this, [this, index](bool checked) {
            if (!checked || m_marking)
                return;
            m_current = index;
            Q_EMIT cycleChosen(index);
        });
        m_group->addButton(tab, index);
        m_stripLayout->insertWidget(index, tab);
        // Tab visits the tabs in order and then "+", not the tabs last in the window.
        QWidget* before = m_tabs.empty() ? m_tabAnchor : m_tabs.back();
        if (before)
            QWidget::setTabOrder(before, tab);
        QWidget::setTabOrder(tab, m_add);
        m_tabs.push_back(tab);
    }
    markCurrent();
}

void CycleSelector::setCurrent(int cycle) {
    m_current = cycle;
    markCurrent();
    if (QToolButton* t = tab(cycle))
        m_scroll->ensureWidgetVisible(t, 24, 0);
}

void CycleSelector::markCurrent() {
    m_marking = true;
    if (QToolButton* t = tab(m_current)) {
        t->setChecked(true);
    } else {
        // The exclusive group keeps its checked button; only without it can none be marked.
        m_group->setExclusive(false);
        for (QToolButton* other : m_tabs)
            other->setChecked(false);
        m_group->setExclusive(true);
    }
    m_marking = false;
}

void CycleSelector::setAddVisible(bool visible) {
    m_add->setVisible(visible);
}

void CycleSelector::setAddEnabled(bool enabled) {
    m_add->setEnabled(enabled);
}

void CycleSelector::setTabAnchor(QWidget* anchor) {
    m_tabAnchor = anchor;
    QWidget* before = anchor;
    for (QToolButton* tab : m_tabs) {
        QWidget::setTabOrder(before, tab);
        before = tab;
    }
    QWidget::setTabOrder(before, m_add);
}

QToolButton* CycleSelector::tab(int cycle) const {
    return cycle >= 0 && cycle < int(m_tabs.size()) ? m_tabs[std::size_t(cycle)] : nullptr;
}

QSize CycleSelector::sizeHint() const {
    return {m_strip->sizeHint().width(), m_scroll->height()};
}

QSize CycleSelector::minimumSizeHint() const {
    return {kTabHeight * 3, m_scroll->height()};
}

bool CycleSelector::eventFilter(QObject* watched, QEvent* event) {
    // Arrow keys walk the tabs like a tab bar.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            for (int i = 0; i < int(m_tabs.size()); ++i) {
                if (m_tabs[std::size_t(i)] == watched) {
                    const int next =
                        std::clamp(i + (key == Qt::Key_Left ? -1 : 1), 0, int(m_tabs.size()) - 1);
                    m_tabs[std::size_t(next)]->setFocus(Qt::TabFocusReason);
                    m_scroll->ensureWidgetVisible(m_tabs[std::size_t(next)], 24, 0);
                    return true;
                }
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace taktora

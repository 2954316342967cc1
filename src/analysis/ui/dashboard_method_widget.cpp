/*
 * Builds a dashboard card for one method: a title row with name and category, the goal, one
 * checkbox per approach step, the tip and, when there are steps, a progress bar with its text.
 * Clicking a box goes through tick, which asks the layout store in the context to save the toggled
 * step list before the local copy changes. Only after the store accepts it does showProgress
 * redraw the bar from that copy and the changed callback run. On a store error the box is put back
 * without emitting signals and the failed callback gets the message.
 */
#include "analysis/ui/dashboard_method_widget.h"

#include "app/services.h"
#include "recording/ui/session_style.h"
#include "store/error.h"

#include <algorithm>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace taktora::analysis {

DashboardMethodWidget::DashboardMethodWidget(const UserWidget& config, const Method& method,
                                             const UserWidgetContext& context, QWidget* parent)
    : QWidget(parent), m_config(config), m_context(context) {
    setObjectName(QStringLiteral("dashboardMethodWidget"));
    const Texts tr(context.services, QStringLiteral("session"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    auto* name = textLabel(this, "strong");
    name->setObjectName(QStringLiteral("dashboardWidgetTitle"));
    name->setText(tr(method.nameKey()));
    auto* category = textLabel(this, "muted", false);
    category->setObjectName(QStringLiteral("methodCategory"));
    category->setText(tr(method.categoryKey()));
    head->addWidget(name, 1);
    head->addWidget(category, 0, Qt::AlignRight | Qt::AlignVCenter);
    layout->addLayout(head);

    auto* goal = textLabel(this, "muted");
    goal->setObjectName(QStringLiteral("methodGoal"));
    goal->setText(tr(method.textKey(QStringLiteral("goal"))));
    layout->addWidget(goal);

    auto* list = new QWidget(this);
    list->setObjectName(QStringLiteral("methodChecklist"));
    list->setAccessibleName(tr("methods.fieldSteps"));
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 2, 0, 2);
    listLayout->setSpacing(4);
    // The translated steps text is split by methodSteps, and a checkbox's position in this list is
    // the number stored in checkedSteps, so stored ticks refer to positions, not step texts.
    const QStringList steps = methodSteps(tr(method.textKey(QStringLiteral("steps"))));
    for (int i = 0; i < steps.size(); ++i) {
        auto* box = new QCheckBox(steps[i], list);
        box->setObjectName(QStringLiteral("methodStep"));
        // A box starts checked when its index is in the saved list: with steps a, b, c and
        // checkedSteps {2}, only c is ticked.
        box->setChecked(std::find(config.checkedSteps.begin(), config.checkedSteps.end(), i) !=
                        config.checkedSteps.end());
        // clicked fires only on a user click or click(), not on setChecked, so setting the state
        // here or restoring it in tick never re-enters tick.
        connect(box, &QCheckBox::clicked, this, [this, i] { tick(i); });
        listLayout->addWidget(box);
        m_steps.push_back(box);
    }
    // Without a recording the dashboard is an example: nothing is ticked off.
    list->setEnabled(!context.example);
    layout->addWidget(list);

    auto* tip = textLabel(this, "muted");
    tip->setObjectName(QStringLiteral("methodTip"));
    tip->setText(tr(method.textKey(QStringLiteral("tip"))));
    layout->addWidget(tip);

    // With no steps no bar is made; m_bar stays null and showProgress returns at once.
    if (!steps.isEmpty()) {
        auto* progress = new QHBoxLayout;
        progress->setSpacing(10);
        m_bar = new QProgressBar(this);
        m_bar->setObjectName(QStringLiteral("methodProgress"));
        m_bar->setTextVisible(false);
        m_bar->setFixedHeight(8);
        m_bar->setAccessibleName(tr("methods.progress"));
        m_progress = textLabel(this, "muted", false);
        m_progress->setObjectName(QStringLiteral("methodProgressText"));
        progress->addWidget(m_bar, 1);
        progress->addWidget(m_progress);
        layout->addLayout(progress);
        showProgress();
    }
}

void DashboardMethodWidget::tick(int index) {
    // The toggled list is only computed here; m_config keeps the old list until the store accepts
    // the change, so a failed save leaves the widget's state untouched.
    const std::vector<int> next = toggleChecked(m_config.checkedSteps, index);
    WidgetChanges changes;
    changes.checkedSteps = next;
    try {
        m_context.layout.updateWidget(m_config.id, changes);
    } catch (const Error& e) {
        // Qt has already flipped the box on the click, so it is set back to whether the step is in
        // the unchanged list, with its signals blocked while doing so.
        const bool was = std::find(m_config.checkedSteps.begin(), m_config.checkedSteps.end(), index) !=
                         m_config.checkedSteps.end();
        const QSignalBlocker block(m_steps[size_t(index)]);
        m_steps[size_t(index)]->setChecked(was);
        if (m_context.failed)
            m_context.failed(e.message());
        return;
    }
    m_config.checkedSteps = next;
    showProgress();
    if (m_context.changed)
        m_context.changed();
}

void DashboardMethodWidget::showProgress() {
    if (!m_bar)
        return;
    const ChecklistProgress p = checklistProgress(int(m_steps.size()), m_config.checkedSteps);
    // The maximum is kept at 1 or more so the range is never 0..0; if checklistProgress reports 4
    // steps with 2 ticked, the bar runs 0..4 and stands at 2.
    m_bar->setRange(0, std::max(1, p.all));
    m_bar->setValue(p.ticked);
    m_bar->setAccessibleDescription(p.text);
    m_progress->setText(p.text);
}

} // namespace taktora::analysis

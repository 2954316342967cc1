/*
 * Draws a LocalStepList as editable rows and turns user actions into signals; it never changes the
 * list itself. setContent() is the only way state comes in. It reuses row widgets by step id,
 * moves each row to its step's position, deletes rows whose step is gone, and sets visibility from
 * the recording state, the measuring row and `wide`. setRunningTime() updates only the time label
 * of the row that the last setContent() marked as measuring. The template picker is created only
 * when the Templates toggle is first checked.
 */
#include "stopwatch/ui/local_steps_widget.h"

#include "app/services.h"
#include "recording/duration_format.h"
#include "recording/step_names.h"
#include "recording/ui/cycle_selector.h"
#include "recording/ui/session_style.h"
#include "stopwatch/ui/template_picker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace taktora {

LocalStepsWidget::LocalStepsWidget(ShellServices& services, Database& db, QWidget* parent)
    : QWidget(parent), m_services(services), m_db(db) {
    setObjectName(QStringLiteral("localSteps"));
    m_cycles = new CycleSelector(this);
    connect(m_cycles, &CycleSelector::cycleChosen, this, &LocalStepsWidget::cycleChosen);
    connect(m_cycles, &CycleSelector::addRequested, this, &LocalStepsWidget::addCycleRequested);
    m_toggle = new QPushButton(this);
    m_toggle->setObjectName(QStringLiteral("templatesToggle"));
    m_toggle->setCheckable(true);
    // The picker is built on the first check and inserted at index 1 of the main layout, just
    // below the top line at index 0. Choosing a template unchecks the toggle, which hides the
    // picker through this same slot, and then emits the chosen names.
    connect(m_toggle, &QPushButton::toggled, this, [this](bool on) {
        if (on && !m_picker) {
            m_picker = new TemplatePicker(m_services, m_db, this);
            static_cast<QVBoxLayout*>(layout())->insertWidget(1, m_picker);
            connect(m_picker, &TemplatePicker::templateChosen, this, [this](const QStringList& names) {
                m_toggle->setChecked(false);
                Q_EMIT templateChosen(names);
            });
        }
        // Later toggles only show or hide the existing picker.
        if (m_picker)
            m_picker->setVisible(on);
    });
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(m_cycles, 1);
    top->addWidget(m_toggle);

    auto* rows = new QWidget(this);
    m_rowLayout = new QVBoxLayout(rows);
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(6);

    m_addLine = new QWidget(this);
    m_addField = new QLineEdit(m_addLine);
    m_addField->setObjectName(QStringLiteral("addStepField"));
    m_addButton = new QPushButton(QStringLiteral("+"), m_addLine);
    m_addButton->setObjectName(QStringLiteral("addStepButton"));
    m_addButton->setProperty("primary", true);
    m_addButton->setFixedSize(44, 40);
    m_addField->setMinimumHeight(40);
    auto* add = new QHBoxLayout(m_addLine);
    add->setContentsMargins(0, 0, 0, 0);
    add->addWidget(m_addField, 1);
    add->addWidget(m_addButton);
    connect(m_addField, &QLineEdit::returnPressed, this, &LocalStepsWidget::addFromField);
    connect(m_addButton, &QPushButton::clicked, this, &LocalStepsWidget::addFromField);

    m_resetLine = new QWidget(this);
    m_resetClock = new QPushButton(m_resetLine);
    m_resetAll = new QPushButton(m_resetLine);
    auto* reset = new QHBoxLayout(m_resetLine);
    reset->setContentsMargins(0, 0, 0, 0);
    reset->addStretch(1);
    reset->addWidget(m_resetClock);
    reset->addWidget(m_resetAll);
    connect(m_resetClock, &QPushButton::clicked, this, &LocalStepsWidget::resetClockRequested);
    connect(m_resetAll, &QPushButton::clicked, this, &LocalStepsWidget::resetAllRequested);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addLayout(top);
    layout->addWidget(rows);
    layout->addWidget(m_addLine);
    layout->addWidget(m_resetLine);
    retranslate();
}

// Emits the text as typed, even when empty, and always clears the field. Checking the text is up
// to the receiver.
void LocalStepsWidget::addFromField() {
    Q_EMIT addRequested(m_addField->text());
    m_addField->clear();
}

// Rows are cached by step id, so a step keeps its widgets, and any focused name field, across
// setContent() calls. A new row is only parented here; setContent() puts it into m_rowLayout.
LocalStepsWidget::Row& LocalStepsWidget::rowFor(int id) {
    if (auto it = m_rows.find(id); it != m_rows.end())
        return it->second;
    Row row;
    row.widget = new QWidget(this);
    row.name = new QLineEdit(row.widget);
    row.time = textLabel(row.widget, "value", false);
    row.time->setMinimumWidth(70);
    row.time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row.measure = new QPushButton(row.widget);
    row.cancel = new QToolButton(row.widget);
    row.cancel->setText(QStringLiteral("\u2715"));
    row.remove = new QToolButton(row.widget);
    row.remove->setText(QStringLiteral("\U0001F5D1"));
    row.remove->setObjectName(QStringLiteral("deleteStepButton"));
    auto* layout = new QHBoxLayout(row.widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(row.name, 1);
    layout->addWidget(row.time);
    layout->addWidget(row.measure);
    layout->addWidget(row.cancel);
    layout->addWidget(row.remove);
    connect(row.name, &QLineEdit::textEdited, this,
            [this, id](const QString& text) { Q_EMIT renamed(id, text); });
    connect(row.remove, &QToolButton::clicked, this, [this, id] { Q_EMIT deleteRequested(id); });
    // The Measure button toggles: on the row being measured it asks to stop, on any other row it
    // asks to measure that step.
    connect(row.measure, &QPushButton::clicked, this, [this, id] {
        if (m_measuring == id)
            Q_EMIT stopRequested();
        else
            Q_EMIT measureRequested(id);
    });
    connect(row.cancel, &QToolButton::clicked, this, &LocalStepsWidget::cancelRequested);
    return m_rows.emplace(id, row).first->second;
}

// `wide` controls whether Measure buttons appear.
void LocalStepsWidget::setContent(const LocalStepList& list, int measuringId, bool wide) {
    const Texts tr(m_services, QStringLiteral("recording"));
    const bool recording = list.isRecording();
    m_measuring = measuringId;
    m_cycles->setCount(list.cycleCount());
    m_cycles->setCurrent(list.selectedCycle());
    m_cycles->setAddVisible(true);
    // A cycle can only be added while not recording and while fewer than kMaxCycles exist.
    m_cycles->setAddEnabled(!recording && list.cycleCount() < LocalStepList::kMaxCycles);
    m_toggle->setVisible(!recording);
    if (recording)
        m_toggle->setChecked(false);

    // Each step's row is copied into kept and erased from m_rows. Whatever is left in m_rows
    // afterwards belongs to steps no longer in the list.
    std::map<int, Row> kept;
    QWidget* previous = m_toggle;
    for (const LocalStep& s : list.steps()) {
        Row row = rowFor(s.id);
        m_rows.erase(s.id);
        kept.emplace(s.id, row);
        // The step's nr is used as its layout index. Rows are handled in list order, so placing
        // each one at nr builds the order from the top down.
        if (m_rowLayout->indexOf(row.widget) != s.nr) {
            m_rowLayout->removeWidget(row.widget);
            m_rowLayout->insertWidget(s.nr, row.widget);
        }
        const QString shown = displayStepName(s.name);
        // A name field the user is typing in is not overwritten, so echoes of their own edits
        // don't reset the cursor.
        if (row.name->text() != shown && !row.name->hasFocus())
            row.name->setText(shown);
        const QString nr = QString::number(s.nr + 1);
        row.name->setPlaceholderText(tr("times.stepPlaceholder", {{QStringLiteral("nr"), nr}}));
        row.name->setAccessibleName(tr("times.stepNameAria", {{QStringLiteral("nr"), nr}}));
        row.remove->setAccessibleName(tr("times.deleteStepAria", {{QStringLiteral("nr"), nr}}));
        row.remove->setToolTip(row.remove->accessibleName());
        const bool thisMeasuring = measuringId == s.id;
        row.measure->setVisible(!recording && wide);
        // While one step is measuring, every other row's Measure button is disabled. A measuringId
        // of 0 enables all of them.
        row.measure->setEnabled(measuringId == 0 || thisMeasuring);
        row.measure->setText(thisMeasuring ? tr("view.stop") : tr("times.measure"));
        row.measure->setAccessibleName(
            tr(thisMeasuring ? "view.stopMeasureAria" : "view.measureAria", {{QStringLiteral("nr"), nr}}));
        row.cancel->setVisible(thisMeasuring);
        row.cancel->setAccessibleName(tr("view.cancelMeasureAria"));
        // The measuring row's label is left alone so the value from setRunningTime() stays. Other
        // rows show the selected cycle's measurement, or "--" when that slot is empty or the index
        // is past the end of the step's measurements.
        if (!thisMeasuring) {
            const auto& slot = size_t(list.selectedCycle()) < s.measurements.size()
                                   ? s.measurements[size_t(list.selectedCycle())]
                                   : std::optional<Measurement>();
            row.time->setText(slot ? formatSeconds(slot->deltaMs) : QStringLiteral("--"));
        }
        row.time->setAccessibleName(row.time->text());
        // Tab order runs from the toggle through each row's name field, then to that row's delete
        // button, then to the next row's name.
        setTabOrder(previous, row.name);
        previous = row.remove;
    }
    // deleteLater() defers destruction to the event loop, so a row whose own button led to this
    // call still exists until that call returns.
    for (auto& [id, row] : m_rows)
        row.widget->deleteLater();
    m_rows = std::move(kept);

    // The add line disappears at kMaxSteps or while recording. The reset line shows only when
    // there are measurements to reset.
    m_addLine->setVisible(!recording && int(list.steps().size()) < LocalStepList::kMaxSteps);
    m_resetLine->setVisible(!recording && list.hasMeasurements());
}

// Does nothing when no row is measuring (id 0) or the id has no row.
void LocalStepsWidget::setRunningTime(double ms) {
    if (auto it = m_rows.find(m_measuring); it != m_rows.end()) {
        it->second.time->setText(formatSeconds(ms));
        it->second.time->setAccessibleName(it->second.time->text());
    }
}

// Sets only the fixed widgets' texts; row texts are set in setContent().
void LocalStepsWidget::retranslate() {
    const Texts tr(m_services, QStringLiteral("recording"));
    m_cycles->setTexts(tr("cycleSelector.selectCycleAria"), tr("cycleSelector.addCycleAria"),
                       tr("cycleSelector.addCycleTitle"));
    m_toggle->setText(tr("templatePicker.templates"));
    m_toggle->setAccessibleName(m_toggle->text());
    m_addField->setPlaceholderText(tr("times.addStepPlaceholder"));
    m_addField->setAccessibleName(m_addField->placeholderText());
    m_addButton->setAccessibleName(tr("times.addStepAria"));
    m_addButton->setToolTip(m_addButton->accessibleName());
    m_resetClock->setText(tr("times.resetClock"));
    m_resetClock->setAccessibleName(m_resetClock->text());
    m_resetAll->setText(tr("times.resetAll"));
    m_resetAll->setAccessibleName(m_resetAll->text());
}

} // namespace taktora

/*
 * A lap stopwatch screen. Start, Lap, Stop and Reset drive a LapStopwatch that reads time through
 * a replaceable clock, and a 16 ms timer repaints the clock label while it runs. After each
 * action, refresh() shows only the controls that fit the current state, and rebuildLaps() redraws
 * the lap list with the newest lap first. "Save as session" opens a SaveSessionForm with one name
 * field per lap. The form's save request stores the laps as a session and navigates to it, while
 * its cancel only runs refresh() again.
 */
#include "stopwatch/ui/lap_stopwatch_view.h"

#include "app/services.h"
#include "recording/duration_format.h"
#include "recording/ui/session_style.h"
#include "stopwatch/lap_session.h"
#include "stopwatch/ui/save_session_form.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace taktora {

LapStopwatchView::LapStopwatchView(ShellServices& services, Database& db, QWidget* parent)
    : QWidget(parent), m_services(services), m_db(db), m_watch([this] { return m_clock(); }) {
    setObjectName(QStringLiteral("lapStopwatch"));
    m_clockLabel = textLabel(this, "value", false);
    m_clockLabel->setObjectName(QStringLiteral("stopwatchClock"));
    m_clockLabel->setAlignment(Qt::AlignCenter);

    m_start = new QPushButton(this);
    m_start->setProperty("primary", true);
    m_stop = new QPushButton(this);
    m_lap = new QPushButton(this);
    m_lap->setProperty("primary", true);
    m_reset = new QPushButton(this);
    for (QPushButton* b : {m_start, m_stop, m_lap, m_reset})
        b->setMinimumSize(120, 44);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // These go into the layout in a different order from how they were created. refresh() keeps
    // either Start/Reset or Lap/Stop visible, never all four.
    for (QPushButton* b : {m_start, m_lap, m_stop, m_reset})
        buttons->addWidget(b);
    buttons->addStretch(1);
    // Starting also starts the frame timer so the label ticks. Focus moves to Lap, the next likely
    // key press.
    connect(m_start, &QPushButton::clicked, this, [this] {
        m_watch.start();
        m_frame.start();
        refresh();
        m_lap->setFocus();
    });
    // Stopping the frame timer freezes the label, and refresh() draws the final time once.
    connect(m_stop, &QPushButton::clicked, this, [this] {
        m_watch.stop();
        m_frame.stop();
        refresh();
        m_start->setFocus();
    });
    // Rows are never updated in place, so each lap rebuilds the whole list.
    connect(m_lap, &QPushButton::clicked, this, [this] {
        m_watch.lap();
        rebuildLaps();
        refresh();
    });
    // Reset also hides the form, because the laps it was opened for are gone.
    connect(m_reset, &QPushButton::clicked, this, [this] {
        m_watch.reset();
        m_frame.stop();
        m_form->hide();
        rebuildLaps();
        refresh();
        m_start->setFocus();
    });

    m_lapBox = new QWidget(this);
    m_lapTitle = textLabel(m_lapBox, "sectionTitle", false);
    auto* lapLayout = new QVBoxLayout(m_lapBox);
    lapLayout->setContentsMargins(0, 0, 0, 0);
    lapLayout->addWidget(m_lapTitle);
    m_lapRows = new QVBoxLayout;
    lapLayout->addLayout(m_lapRows);

    m_saveAs = new QPushButton(this);
    m_saveAs->setObjectName(QStringLiteral("saveLapsButton"));
    // The form gets one name field per current lap. refresh() then hides this button, since the
    // form is no longer hidden.
    connect(m_saveAs, &QPushButton::clicked, this, [this] {
        m_form->open(int(m_watch.laps().size()), "times.stepNamesPerLap");
        refresh();
    });

    m_form = new SaveSessionForm(services, this);
    m_form->hide();
    connect(m_form, &SaveSessionForm::saveRequested, this, &LapStopwatchView::save);
    // The form hides itself before it emits cancelled, so refresh() shows "Save as session" again.
    connect(m_form, &SaveSessionForm::cancelled, this, &LapStopwatchView::refresh);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(m_clockLabel);
    layout->addLayout(buttons);
    layout->addWidget(m_lapBox);
    layout->addWidget(m_saveAs, 0, Qt::AlignLeft);
    layout->addWidget(m_form);
    layout->addStretch(1);

    // 16 ms gives about 60 label updates per second while running.
    m_frame.setInterval(16);
    connect(&m_frame, &QTimer::timeout, this, &LapStopwatchView::refreshClock);
    // retranslate() also rebuilds the laps and calls refresh(), which sets the initial visibility.
    retranslate();
}

void LapStopwatchView::setClock(MonotonicClock clock) {
    m_clock = std::move(clock);
}

void LapStopwatchView::refreshClock() {
    m_clockLabel->setText(formatClock(m_watch.elapsedMs()));
    m_clockLabel->setAccessibleDescription(m_clockLabel->text());
}

// Example: stopped at 0 ms shows only Start. While running, only Lap and Stop show. Stopped with
// laps and the form closed, Start, Reset and "Save as session" show.
void LapStopwatchView::refresh() {
    const bool running = m_watch.isRunning();
    const bool hasLaps = !m_watch.laps().empty();
    m_start->setVisible(!running);
    m_reset->setVisible(!running && m_watch.elapsedMs() > 0);
    m_lap->setVisible(running);
    m_stop->setVisible(running);
    m_lapBox->setVisible(hasLaps);
    m_saveAs->setVisible(!running && hasLaps && m_form->isHidden());
    refreshClock();
}

void LapStopwatchView::rebuildLaps() {
    // takeAt(0) returns null once the layout is empty. Each row widget and its layout item are
    // deleted.
    while (QLayoutItem* item = m_lapRows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const Texts tr(m_services, QStringLiteral("recording"));
    const auto& laps = m_watch.laps();
    // Counts down so the newest lap is on top. With 3 laps the rows read 3, 2, 1.
    for (int i = int(laps.size()) - 1; i >= 0; --i) {
        auto* row = new QWidget(m_lapBox);
        row->setObjectName(QStringLiteral("lapRow"));
        const QString nr = tr("times.lapNr", {{QStringLiteral("nr"), i + 1}});
        const QString own = formatClock(m_watch.lapDurationMs(i));
        const QString elapsed = formatClock(laps[size_t(i)]);
        QLabel* name = textLabel(row, "strong", false);
        name->setText(nr);
        QLabel* duration = textLabel(row, "value", false);
        duration->setText(own);
        QLabel* total = textLabel(row, "muted", false);
        total->setText(elapsed);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 2, 0, 2);
        layout->addWidget(name, 1);
        layout->addWidget(duration);
        layout->addSpacing(16);
        layout->addWidget(total);
        row->setAccessibleName(tr("times.lapDuration", {{QStringLiteral("nr"), i + 1},
                                                        {QStringLiteral("duration"), own},
                                                        {QStringLiteral("elapsed"), elapsed}}));
        m_lapRows->addWidget(row);
    }
}

void LapStopwatchView::save() {
    // Does nothing for a blank or whitespace-only process name, or when there are no laps.
    if (m_form->processName().trimmed().isEmpty() || m_watch.laps().empty())
        return;
    // The session is dated with today's UTC date. The per-lap step names come from the form, and
    // defaultName supplies names for fields left empty.
    const bool stored = m_form->storeAndOpen([&](const auto& defaultName) {
        return saveLapsAsSession(m_db, m_form->processName(), QDateTime::currentDateTimeUtc().date(),
                                 m_watch.laps(), m_form->stepNames(), defaultName);
    });
    // On success storeAndOpen has already navigated away. On failure the form stays open and the
    // buttons are redrawn.
    if (!stored)
        refresh();
}

// Lap rows hold translated text, so they are rebuilt here too.
void LapStopwatchView::retranslate() {
    const Texts tr(m_services, QStringLiteral("recording"));
    m_clockLabel->setAccessibleName(tr("times.stopwatch"));
    m_start->setText(tr("stopwatch.start"));
    m_stop->setText(tr("stopwatch.stop"));
    m_lap->setText(tr("times.lap"));
    m_reset->setText(tr("stopwatch.reset"));
    for (QPushButton* b : {m_start, m_stop, m_lap, m_reset})
        b->setAccessibleName(b->text());
    m_lapTitle->setText(tr("times.lapTimes"));
    m_saveAs->setText(tr("times.saveAsSession"));
    m_saveAs->setAccessibleName(m_saveAs->text());
    m_form->retranslate();
    rebuildLaps();
    refresh();
}

} // namespace taktora

#include "stopwatch/ui/lap_stopwatch_view.h"

#include "app/services.h"
#include "recording/duration_format.h"
#include "recording/ui/session_style.h"
#include "stopwatch/lap_session.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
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
    for (QPushButton* b : {m_start, m_lap, m_stop, m_reset})
        buttons->addWidget(b);
    buttons->addStretch(1);
    connect(m_start, &QPushButton::clicked, this, [this] {
        m_watch.start();
        m_frame.start();
        refresh();
        m_lap->setFocus();
    });
    connect(m_stop, &QPushButton::clicked, this, [this] {
        m_watch.stop();
        m_frame.stop();
        refresh();
        m_start->setFocus();
    });
    connect(m_lap, &QPushButton::clicked, this, [this] {
        m_watch.lap();
        rebuildLaps();
        refresh();
    });
    connect(m_reset, &QPushButton::clicked, this, [this] {
        m_watch.reset();
        m_frame.stop();
        closeForm();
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
    connect(m_saveAs, &QPushButton::clicked, this, &LapStopwatchView::openForm);

    m_form = new QWidget(this);
    m_form->setObjectName(QStringLiteral("lapSaveForm"));
    m_formTitle = textLabel(m_form, "sectionTitle", false);
    m_processLabel = textLabel(m_form, "strong", false);
    m_process = new QLineEdit(m_form);
    m_process->setObjectName(QStringLiteral("processField"));
    m_processLabel->setBuddy(m_process);
    m_namesLabel = textLabel(m_form, "strong", false);
    m_nameRows = new QVBoxLayout;
    m_save = new QPushButton(m_form);
    m_save->setProperty("primary", true);
    m_cancel = new QPushButton(m_form);
    auto* formButtons = new QHBoxLayout;
    formButtons->addStretch(1);
    formButtons->addWidget(m_cancel);
    formButtons->addWidget(m_save);
    auto* formLayout = new QVBoxLayout(m_form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->addWidget(m_formTitle);
    formLayout->addWidget(m_processLabel);
    formLayout->addWidget(m_process);
    formLayout->addWidget(m_namesLabel);
    formLayout->addLayout(m_nameRows);
    formLayout->addLayout(formButtons);
    m_form->hide();
    connect(m_process, &QLineEdit::textChanged, this, &LapStopwatchView::refresh);
    connect(m_save, &QPushButton::clicked, this, &LapStopwatchView::save);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        closeForm();
        refresh();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(m_clockLabel);
    layout->addLayout(buttons);
    layout->addWidget(m_lapBox);
    layout->addWidget(m_saveAs, 0, Qt::AlignLeft);
    layout->addWidget(m_form);
    layout->addStretch(1);

    m_frame.setInterval(16);
    connect(&m_frame, &QTimer::timeout, this, &LapStopwatchView::refreshClock);
    retranslate();
}

void LapStopwatchView::setClock(MonotonicClock clock) {
    m_clock = std::move(clock);
}

void LapStopwatchView::refreshClock() {
    m_clockLabel->setText(formatClock(m_watch.elapsedMs()));
    m_clockLabel->setAccessibleDescription(m_clockLabel->text());
}

void LapStopwatchView::refresh() {
    const bool running = m_watch.isRunning();
    const bool hasLaps = !m_watch.laps().empty();
    m_start->setVisible(!running);
    m_reset->setVisible(!running && m_watch.elapsedMs() > 0);
    m_lap->setVisible(running);
    m_stop->setVisible(running);
    m_lapBox->setVisible(hasLaps);
    m_saveAs->setVisible(!running && hasLaps && m_form->isHidden());
    const Texts tr(m_services, QStringLiteral("recording"));
    m_save->setText(tr(m_saving ? "times.saving" : "times.save"));
    m_save->setAccessibleName(m_save->text());
    m_save->setEnabled(!m_saving && !m_process->text().trimmed().isEmpty());
    refreshClock();
}

void LapStopwatchView::rebuildLaps() {
    while (QLayoutItem* item = m_lapRows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const Texts tr(m_services, QStringLiteral("recording"));
    const auto& laps = m_watch.laps();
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

void LapStopwatchView::openForm() {
    const Texts tr(m_services, QStringLiteral("recording"));
    for (QLineEdit* f : m_stepFields)
        f->deleteLater();
    for (QLabel* l : m_numberLabels)
        l->deleteLater();
    m_stepFields.clear();
    m_numberLabels.clear();
    while (QLayoutItem* item = m_nameRows->takeAt(0))
        delete item;
    QWidget* previous = m_process;
    for (std::size_t i = 0; i < m_watch.laps().size(); ++i) {
        auto* field = new QLineEdit(m_form);
        const int nr = int(i) + 1;
        field->setText(tr("times.stepDefault", {{QStringLiteral("nr"), nr}}));
        field->setAccessibleName(tr("times.stepNameAria", {{QStringLiteral("nr"), nr}}));
        auto* row = new QHBoxLayout;
        QLabel* number = textLabel(m_form, "muted", false);
        number->setText(QStringLiteral("%1.").arg(nr));
        number->setMinimumWidth(24);
        row->addWidget(number);
        row->addWidget(field, 1);
        m_nameRows->addLayout(row);
        m_numberLabels.push_back(number);
        setTabOrder(previous, field);
        previous = field;
        m_stepFields.push_back(field);
    }
    setTabOrder(previous, m_cancel);
    setTabOrder(m_cancel, m_save);
    m_process->clear();
    m_form->show();
    refresh();
    m_process->setFocus();
}

void LapStopwatchView::closeForm() {
    m_form->hide();
}

void LapStopwatchView::save() {
    if (m_saving || m_process->text().trimmed().isEmpty() || m_watch.laps().empty())
        return;
    m_saving = true;
    refresh();
    QStringList names;
    for (QLineEdit* f : m_stepFields)
        names.append(f->text());
    const Texts tr(m_services, QStringLiteral("recording"));
    try {
        const Id id = saveLapsAsSession(m_db, m_process->text(), QDateTime::currentDateTimeUtc().date(),
                                        m_watch.laps(), names, [&tr](int nr) {
                                            return tr("times.stepDefault", {{QStringLiteral("nr"), nr}});
                                        });
        m_saving = false;
        m_services.navigate(QStringLiteral("/session/%1").arg(id));
    } catch (const std::exception& e) {
        m_saving = false;
        m_services.toast(tr("times.saveFailed", {{QStringLiteral("message"), QString::fromUtf8(e.what())}}),
                         ToastKind::Error);
        refresh();
    }
}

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
    m_formTitle->setText(tr("times.createSession"));
    m_processLabel->setText(tr("times.processName"));
    m_process->setPlaceholderText(tr("times.processPlaceholder"));
    m_process->setAccessibleName(tr("times.processName"));
    m_namesLabel->setText(tr("times.stepNamesPerLap"));
    m_cancel->setText(tr("times.cancel"));
    m_cancel->setAccessibleName(m_cancel->text());
    rebuildLaps();
    refresh();
}

} // namespace taktora

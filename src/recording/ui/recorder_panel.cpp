/*
 * Wraps a Recorder in a widget and shows one of three views by its state: an idle grid with the GO
 * column and optional host regions, a canvas area with the run bar, or the canvas with the done
 * bar. The recorder's callbacks are forwarded as Qt signals, and its stateChanged callback runs
 * syncState, which sets visibility and texts, starts or stops the frame timer and emits
 * runStateChanged once per change. Painting is handed to a RecorderCanvas built fresh for each
 * paint event, with flash and pulse values worked out from timers and a cache kept across frames.
 * Language and theme changes re-run retranslate and restyle.
 */
#include "recording/ui/recorder_panel.h"

#include "app/services.h"
#include "app/theme.h"
#include "i18n/catalog.h"
#include "recording/ui/go_button.h"
#include "recording/ui/recorder_canvas.h"

#include <cmath>
#include <numbers>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace taktora {

namespace {

// About 60 ticks a second; frame() also adds it to the flash window so one full repaint lands
// after the flash has faded to zero.
constexpr int kFrameMs = 16;
// The flash fades linearly over this span: 75 ms after a tap, paintEvent passes 1 - 75/150 = 0.5.
constexpr double kFlashMs = 150;
// Below this width the host regions move under "GO".
constexpr int kStackedIdleWidth = 560;

} // namespace

// The recorder reads time through a lambda over m_clock, so setClock later swaps the clock without
// rebuilding the recorder. buildControls must come first: retranslate, restyle and syncState all
// touch the buttons it creates.
RecorderPanel::RecorderPanel(ShellServices& services, QWidget* parent)
    : QWidget(parent), m_services(services), m_recorder([this] { return m_clock(); }) {
    setObjectName(QStringLiteral("recorderPanel"));
    // The panel must be able to take keyboard focus, because makeControl hands focus back to it
    // after every button click.
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_frame.setTimerType(Qt::PreciseTimer);
    m_frame.setInterval(kFrameMs);
    connect(&m_frame, &QTimer::timeout, this, &RecorderPanel::frame);

    buildControls();
    installCallbacks();
    retranslate();
    restyle();
    syncState();

    connect(&i18n::Catalog::instance(), &i18n::Catalog::languageChanged, this, [this] { retranslate(); });
    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, [this] { restyle(); });
}

RecorderPanel::~RecorderPanel() {
    // Leaving the screen ends a run without Complete; every closed step was already sent.
    m_recorder.setCallbacks({});
}

// The outer layout stacks idle, canvas area, run bar and done bar; syncState shows only those that
// match the state, so idle and canvas area never compete for the stretch.
void RecorderPanel::buildControls() {
    m_idle = new QWidget(this);
    m_idleLayout = new QGridLayout(m_idle);
    m_idleLayout->setContentsMargins(0, 0, 0, 0);
    m_idleLayout->setSpacing(16);

    m_goColumn = new QWidget(m_idle);
    auto* goLayout = new QVBoxLayout(m_goColumn);
    goLayout->setContentsMargins(0, 0, 0, 0);
    goLayout->setSpacing(8);
    m_go = new GoButton(m_goColumn);
    connect(m_go, &QPushButton::clicked, this, &RecorderPanel::pressGo);
    m_plan = new QLabel(m_goColumn);
    m_plan->setObjectName(QStringLiteral("recorderPlan"));
    m_plan->setAlignment(Qt::AlignCenter);
    m_plan->setTextFormat(Qt::PlainText);
    m_plan->setAttribute(Qt::WA_TransparentForMouseEvents);
    goLayout->addWidget(m_go, 0, Qt::AlignHCenter);
    goLayout->addWidget(m_plan);

    // The area the canvas draws into while a run is shown; presses fall through to the panel.
    m_canvasArea = new QWidget(this);
    m_canvasArea->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_canvasArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    // Each bar begins with a stretch, and a second stretch is added after its buttons, which keeps
    // the buttons centred.
    auto makeBar = [this] {
        auto* bar = new QWidget(this);
        bar->setObjectName(QStringLiteral("recorderBar"));
        auto* layout = new QHBoxLayout(bar);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(10);
        layout->addStretch(1);
        return bar;
    };
    m_runBar = makeBar();
    m_pause = makeControl(m_runBar);
    m_stop = makeControl(m_runBar);
    m_reset = makeControl(m_runBar);
    connect(m_pause, &QPushButton::clicked, this, &RecorderPanel::togglePause);
    connect(m_stop, &QPushButton::clicked, this, &RecorderPanel::pressStop);
    connect(m_reset, &QPushButton::clicked, this, &RecorderPanel::pressReset);
    // The cast holds because makeBar always installs a QHBoxLayout.
    static_cast<QHBoxLayout*>(m_runBar->layout())->addStretch(1);

    m_doneBar = makeBar();
    m_again = makeControl(m_doneBar);
    m_doneReset = makeControl(m_doneBar);
    m_save = makeControl(m_doneBar);
    connect(m_again, &QPushButton::clicked, this, &RecorderPanel::pressAgain);
    connect(m_doneReset, &QPushButton::clicked, this, &RecorderPanel::pressReset);
    connect(m_save, &QPushButton::clicked, this, &RecorderPanel::saveAsSessionRequested);
    static_cast<QHBoxLayout*>(m_doneBar->layout())->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 22, 20, 18);
    layout->setSpacing(12);
    layout->addWidget(m_idle, 1);
    layout->addWidget(m_canvasArea, 1);
    layout->addWidget(m_runBar);
    layout->addWidget(m_doneBar);
    placeIdleRegions();
}

// The parent must already have a layout, as every bar from makeBar does.
QPushButton* RecorderPanel::makeControl(QWidget* parent) {
    auto* b = new QPushButton(parent);
    // Reached with Tab, but a click leaves the focus on the panel so the pedal keys keep tapping.
    b->setFocusPolicy(Qt::TabFocus);
    b->setMinimumHeight(44);
    b->setCursor(Qt::PointingHandCursor);
    parent->layout()->addWidget(b);
    // This second connection runs on each click and puts focus back on the panel.
    connect(b, &QPushButton::clicked, this, [this] { setFocus(Qt::OtherFocusReason); });
    return b;
}

// recordingStart returns the handler's answer to the recorder; when no handler is set, the answer
// is true.
void RecorderPanel::installCallbacks() {
    Recorder::Callbacks cb;
    cb.setupChanged = [this](int steps, int cycles) { Q_EMIT setupChanged(steps, cycles); };
    cb.recordingStart = [this](int steps, int cycles) {
        return m_startHandler ? m_startHandler(steps, cycles) : true;
    };
    cb.stepDone = [this](int cycle, int step, double ms) { Q_EMIT stepDone(cycle, step, ms); };
    cb.complete = [this](const std::vector<CycleResult>& cycles) { Q_EMIT completed(cycles); };
    cb.cyclesChanged = [this](const CyclesReport& report) { Q_EMIT cyclesChanged(report); };
    cb.stateChanged = [this] { syncState(); };
    m_recorder.setCallbacks(std::move(cb));
}

// An empty clock falls back to steadyClockMs, so m_clock always holds a callable.
void RecorderPanel::setClock(MonotonicClock clock) {
    m_clock = clock ? std::move(clock) : MonotonicClock(steadyClockMs);
}

double RecorderPanel::now() const {
    return m_clock();
}

// Unchanged values do not reach the recorder.
void RecorderPanel::setStepsPerCycle(int steps) {
    if (steps != m_recorder.stepsPerCycle())
        m_recorder.setStepsPerCycle(steps);
}

// The clamped value is compared, so a request for 0 cycles while the count is already 1 makes no
// call; otherwise the raw value is passed on.
void RecorderPanel::setCycleCount(int cycles) {
    if (std::clamp(cycles, 1, Recorder::kMaxCycles) != m_recorder.cycleCount())
        m_recorder.setCycleCount(cycles);
}

// A repaint is requested only while recording; otherwise the names are used at the next paint.
void RecorderPanel::setStepNames(const QStringList& names) {
    m_stepNames = names;
    if (m_recorder.isRecording())
        update();
}

void RecorderPanel::setStartDisabled(bool disabled) {
    if (disabled != m_recorder.startDisabled())
        m_recorder.setStartDisabled(disabled);
}

void RecorderPanel::resetClock() {
    m_recorder.softReset();
}

void RecorderPanel::resetAll() {
    m_recorder.hardReset();
}

// retranslate swaps the tooltip to the armed hint, and update draws or removes the ring in
// paintEvent.
void RecorderPanel::setArmed(bool armed) {
    if (armed == m_armed)
        return;
    m_armed = armed;
    retranslate();
    update();
}

// syncState is what applies m_offerSave to the save button.
void RecorderPanel::setOfferSaveAsSession(bool offer) {
    m_offerSave = offer;
    syncState();
}

// minimumSizeHint depends on m_compact, so the geometry is marked as changed; restyle updates the
// plan font and the bars' compact property.
void RecorderPanel::setCompact(bool compact) {
    m_compact = compact;
    m_go->setDiameter(compact ? 92 : 132);
    for (QPushButton* b : {m_pause, m_stop, m_reset, m_again, m_doneReset, m_save})
        b->setMinimumHeight(compact ? 34 : 44);
    restyle();
    updateGeometry();
    update();
}

// The panel deletes the previous regions and reparents the new ones into the idle widget; either
// may be null.
void RecorderPanel::setHostRegions(QWidget* left, QWidget* right) {
    delete m_left;
    delete m_right;
    m_left = left;
    m_right = right;
    for (QWidget* w : {left, right}) {
        if (w)
            w->setParent(m_idle);
    }
    placeIdleRegions();
}

// Widgets are removed and added again, and all three column stretches are reset, because the two
// layouts use different columns. Below 560 px (for example 500), GO spans row 0 over columns 0 and
// 1 with the regions under it; otherwise it is left, GO, right, with equal outer stretch keeping
// GO centred. A width of 0 picks the wide layout.
void RecorderPanel::placeIdleRegions() {
    QGridLayout* grid = m_idleLayout;
    for (QWidget* w : {static_cast<QWidget*>(m_left), m_goColumn, static_cast<QWidget*>(m_right)}) {
        if (w)
            grid->removeWidget(w);
    }
    for (int c = 0; c < 3; ++c)
        grid->setColumnStretch(c, 0);
    const bool stacked = width() > 0 && width() < kStackedIdleWidth;
    if (stacked) {
        grid->addWidget(m_goColumn, 0, 0, 1, 2, Qt::AlignCenter);
        if (m_left)
            grid->addWidget(m_left, 1, 0, Qt::AlignCenter);
        if (m_right)
            grid->addWidget(m_right, 1, 1, Qt::AlignCenter);
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
    } else {
        if (m_left)
            grid->addWidget(m_left, 0, 0, Qt::AlignCenter);
        grid->addWidget(m_goColumn, 0, 1, Qt::AlignCenter);
        if (m_right)
            grid->addWidget(m_right, 0, 2, Qt::AlignCenter);
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(2, 1);
    }
    // resizeEvent compares against this to re-place only when the 560 px line is crossed, and
    // minimumSizeHint adds 110 px of height when it is true.
    m_stacked = stacked;
    // Qt hides a widget when its parent changes, so each region is shown again.
    for (QWidget* w : {static_cast<QWidget*>(m_left), static_cast<QWidget*>(m_right)}) {
        if (w)
            w->show();
    }
    updateGeometry();
}

// The call ends with syncState because the pause button's text, resume or pause, is chosen there
// from the paused state.
void RecorderPanel::retranslate() {
    const Texts tr(m_services, QStringLiteral("recording"));
    setAccessibleName(tr("recorder.panelAria"));
    const QString keys = tr(m_armed ? "recorder.armedKeysHint" : "recorder.keysHint");
    setToolTip(keys);
    setAccessibleDescription(keys);
    m_go->setText(tr("recorder.go"));
    m_go->setAccessibleName(tr("recorder.go"));
    m_stop->setText(tr("recorder.stopBtn"));
    m_reset->setText(tr("recorder.resetBtn"));
    m_again->setText(tr("recorder.again"));
    m_doneReset->setText(tr("recorder.reset"));
    m_save->setText(tr("times.saveAsSession"));
    for (QPushButton* b : {m_stop, m_reset, m_again, m_doneReset, m_save})
        b->setAccessibleName(b->text());
    syncState();
}

void RecorderPanel::restyle() {
    const auto& c = theme::colors();
    QFont planFont = m_plan->font();
    planFont.setPixelSize(m_compact ? 14 : 17);
    planFont.setWeight(QFont::DemiBold);
    m_plan->setFont(planFont);
    QPalette pal = m_plan->palette();
    pal.setColor(QPalette::WindowText, c.textMuted);
    m_plan->setPalette(pal);
    restyleBars();
    update();
}

// A canvas with no names and no cache is built only to ask for the foreground colour: lightness
// above 128 gives light ink. Bars whose ink and compact properties already match are skipped, so
// repeated state syncs do not repolish every button.
void RecorderPanel::restyleBars() {
    // The buttons sit on the cycle's colour: their ink follows the panel's text colour.
    RecorderCanvas canvas{m_recorder, {}, m_compact, 0, 0, {}, nullptr, {}};
    const QColor fg = canvas.foreground();
    const QString ink = fg.lightness() > 128 ? QStringLiteral("light") : QStringLiteral("dark");
    for (QWidget* bar : {m_runBar, m_doneBar}) {
        if (bar->property("ink").toString() == ink && bar->property("compact").toBool() == m_compact)
            continue;
        bar->setProperty("ink", ink);
        bar->setProperty("compact", m_compact);
        // The rules select on the bar's properties: its buttons must be polished again.
        for (QWidget* child : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            child->style()->unpolish(child);
            child->style()->polish(child);
        }
    }
}

// Returns early until buildControls has created the buttons.
void RecorderPanel::syncState() {
    if (!m_go)
        return;
    const RecorderState state = m_recorder.state();
    const bool idle = state == RecorderState::Idle;
    m_idle->setVisible(idle);
    m_canvasArea->setVisible(!idle);
    m_runBar->setVisible(state == RecorderState::Recording || state == RecorderState::Paused);
    m_doneBar->setVisible(state == RecorderState::Done);
    m_save->setVisible(m_offerSave);

    const QString pauseText = m_services.tr(m_recorder.isPaused() ? QStringLiteral("recorder.resumeBtn")
                                                                  : QStringLiteral("recorder.pauseBtn"),
                                            {}, QStringLiteral("recording"));
    m_pause->setText(pauseText);
    m_pause->setAccessibleName(pauseText);
    m_go->setEnabled(m_recorder.canStart());
    // For example, 4 steps and 3 cycles read "4 × 3".
    m_plan->setText(QStringLiteral("%1 × %2").arg(m_recorder.stepsPerCycle()).arg(m_recorder.cycleCount()));

    restyleBars();
    syncRefresh();
    update();
    // The minimum height differs between idle and the other states, so geometry is updated only
    // when that boundary is crossed; the signal fires once per change.
    if (state != m_lastState) {
        if ((state == RecorderState::Idle) != (m_lastState == RecorderState::Idle))
            updateGeometry();
        m_lastState = state;
        Q_EMIT runStateChanged(state);
    }
}

// The frame timer runs only while Recording and visible; paused, done or hidden stops it, which is
// why show and hide events call this.
void RecorderPanel::syncRefresh() {
    const bool run = m_recorder.state() == RecorderState::Recording && isVisible();
    if (run && !m_frame.isActive())
        m_frame.start();
    else if (!run && m_frame.isActive())
        m_frame.stop();
}

// The whole panel is repainted while flashing, or while no live area has been measured yet;
// otherwise only the live area is repainted, widened 2 px on each side. At 160 ms after a tap, 160
// < 150 + 16 still gives a full repaint, which clears the last faded flash.
void RecorderPanel::frame() {
    // Between taps only the running times and the pulsing dot change.
    const bool flashing = m_flash.isValid() && m_flash.elapsed() < kFlashMs + kFrameMs;
    if (flashing || m_canvasCache.liveArea.isEmpty())
        update();
    else
        update(m_canvasCache.liveArea.toAlignedRect().adjusted(-2, -2, 2, 2));
}

QPushButton* RecorderPanel::goButton() const {
    return m_go;
}

QRect RecorderPanel::contentRect() const {
    return m_canvasArea->geometry();
}

// Compact and stacked while idle, this gives 190 + 110 = 300 px of height; the width is always
// 280.
QSize RecorderPanel::minimumSizeHint() const {
    // Idle needs room for "GO" and the host regions; a run gets the large tap area.
    if (m_recorder.state() == RecorderState::Idle) {
        const int idle = m_compact ? 190 : 280;
        return {280, m_stacked ? idle + 110 : idle};
    }
    return {280, m_compact ? 250 : 420};
}

QSize RecorderPanel::sizeHint() const {
    return {720, minimumSizeHint().height()};
}

// The pulse completes one sine cycle every 1000 ms of clock time: at 250 ms it is 1, at 750 ms it
// is 0. The event's rect becomes the canvas's exposed area, so parts outside it are skipped.
void RecorderPanel::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const double flash =
        m_flash.isValid() && m_flash.elapsed() < kFlashMs ? 1.0 - m_flash.elapsed() / kFlashMs : 0.0;
    const double pulse = 0.5 + 0.5 * std::sin(2 * std::numbers::pi * std::fmod(now(), 1000.0) / 1000.0);
    RecorderCanvas canvas{m_recorder,
                          m_stepNames,
                          m_compact,
                          flash,
                          pulse,
                          [this](const QString& key, const QVariantMap& values) {
                              return m_services.tr(key, values, QStringLiteral("recording"));
                          },
                          &m_canvasCache,
                          QRectF(event->rect()),
                          m_armed};
    canvas.paint(p, QRectF(rect()), QRectF(contentRect()));
    if (m_armed && m_recorder.isRecording()) {
        // A ring inside the edge: the keys of the whole window now tap.
        QPen ring(canvas.foreground(), 3);
        ring.setJoinStyle(Qt::RoundJoin);
        p.setPen(ring);
        p.setBrush(Qt::NoBrush);
        // A 3 px pen centred on a path inset by 4.5 px covers 3 to 6 px from the edge, so the ring
        // stays inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(4.5, 4.5, -4.5, -4.5), 14, 14);
    }
}

void RecorderPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool stacked = width() < kStackedIdleWidth;
    if (stacked != m_stacked)
        placeIdleRegions();
}

// Starts the frame timer again if a run is recording.
void RecorderPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    syncRefresh();
}

// Stops the frame timer so a hidden panel does not repaint.
void RecorderPanel::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    syncRefresh();
}

void RecorderPanel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        update();
}

} // namespace taktora

#include "recording/ui/step_row.h"

#include "app/icons.h"
#include "app/services.h"
#include "app/theme.h"
#include "recording/step_names.h"
#include "recording/ui/session_style.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace taktora {

namespace {

QString rtr(const ShellServices& s, const char* key, const QVariantMap& values = {}) {
    return s.tr(QString::fromLatin1(key), values, QStringLiteral("recording"));
}

// Room between the name and the box drawn around it.
constexpr int kFieldPadding = 6;

// The rows' icons, drawn once per theme and pixel ratio and shared by all 150
// rows: drawing the SVGs per row would cost more than the rest of the page.
struct RowIcons {
    QRgb muted = 0;
    QRgb error = 0;
    qreal ratio = 0;
    QPixmap grip;
    QIcon trash;
    QIcon close;
};

const RowIcons& rowIcons(qreal ratio) {
    static RowIcons cache;
    const auto& c = theme::colors();
    if (cache.ratio != ratio || cache.muted != c.textMuted.rgba() || cache.error != c.error.rgba()) {
        cache.muted = c.textMuted.rgba();
        cache.error = c.error.rgba();
        cache.ratio = ratio;
        cache.grip = icons::pixmap(QStringLiteral("grip"), c.textMuted, 18, ratio);
        cache.trash = icons::icon(QStringLiteral("trash"), c.textMuted, c.error, 18);
        cache.close = icons::icon(QStringLiteral("close"), c.textMuted, {}, 18);
    }
    return cache;
}

QToolButton* iconButton(QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setAutoRaise(true);
    b->setIconSize(QSize(18, 18));
    b->setFixedSize(36, 36);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

} // namespace

StepRow::StepRow(ShellServices& services, QWidget* parent) : QWidget(parent), m_services(services) {
    setObjectName(QStringLiteral("stepRow"));
    setMinimumHeight(48);

    m_handle = new QLabel(this);
    m_handle->setFixedSize(22, 36);
    m_handle->setAlignment(Qt::AlignCenter);
    m_handle->setCursor(Qt::OpenHandCursor);

    m_name = new QLineEdit(this);
    // The row draws the field's box; the field itself is only text.
    m_name->setObjectName(QStringLiteral("stepName"));
    m_name->setMinimumWidth(80);
    m_name->setMinimumHeight(32);
    m_name->setFrame(false);
    m_name->installEventFilter(this);
    connect(m_name, &QLineEdit::textEdited, this,
            [this](const QString& text) { Q_EMIT renamed(m_id, text); });
    connect(m_name, &QLineEdit::editingFinished, this, &StepRow::showStoredName);
    connect(m_name, &QLineEdit::editingFinished, this, [this] { Q_EMIT renameFinished(m_id); });

    m_time = new QLabel(QStringLiteral("--"), this);
    m_time->setTextFormat(Qt::PlainText);
    m_time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont timeFont = m_time->font();
    timeFont.setPixelSize(17);
    timeFont.setWeight(QFont::DemiBold);
    m_time->setFont(timeFont);
    // A fixed size: a new time repaints the label without laying out the whole list.
    m_time->setFixedSize(QFontMetrics(timeFont).horizontalAdvance(QStringLiteral("0000.00s")) + 8, 32);

    m_observations = new QLabel(this);
    m_observations->setTextFormat(Qt::PlainText);
    m_observations->setObjectName(QStringLiteral("stepObservations"));
    m_observations->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_observations->hide();

    m_measureBox = new QWidget(this);
    auto* measureLayout = new QHBoxLayout(m_measureBox);
    measureLayout->setContentsMargins(0, 0, 0, 0);
    measureLayout->setSpacing(4);
    m_measure = new QPushButton(m_measureBox);
    m_stop = new QPushButton(m_measureBox);
    m_stop->setProperty("primary", true);
    m_cancel = iconButton(m_measureBox);
    measureLayout->addWidget(m_measure);
    measureLayout->addWidget(m_stop);
    measureLayout->addWidget(m_cancel);
    connect(m_measure, &QPushButton::clicked, this, [this] { Q_EMIT measureRequested(m_id); });
    connect(m_stop, &QPushButton::clicked, this, [this] { Q_EMIT stopRequested(m_id); });
    connect(m_cancel, &QToolButton::clicked, this, [this] { Q_EMIT cancelRequested(m_id); });

    m_delete = iconButton(this);
    connect(m_delete, &QToolButton::clicked, this, [this] { Q_EMIT deleteRequested(m_id); });

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(8);
    layout->addWidget(m_handle);
    layout->addSpacing(kFieldPadding);
    layout->addWidget(m_name, 1);
    layout->addSpacing(kFieldPadding);
    layout->addWidget(m_observations);
    layout->addWidget(m_time);
    layout->addWidget(m_measureBox);
    layout->addWidget(m_delete);

    setUpTimeMarks();
    setMeasuring(Measuring::None);
    restyle();
    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, [this] { restyle(); });
}

void StepRow::restyle() {
    const RowIcons& shared = rowIcons(devicePixelRatioF());
    if (m_handle->isEnabled())
        m_handle->setPixmap(shared.grip);
    m_delete->setIcon(shared.trash);
    m_cancel->setIcon(shared.close);
    m_measuringShown = false;
    setMeasuring(m_measuring);
    update();
}

void StepRow::setStep(Id id, int nr, int position, const QString& storedName) {
    const bool numbersChanged = nr != m_nr || position != m_position || id != m_id;
    m_id = id;
    m_nr = nr;
    m_position = position;
    m_storedName = storedName;
    if (numbersChanged)
        retranslate();
    else
        showStoredName();
}

void StepRow::showStoredName() {
    // While the user types, the stored (cleaned) text would move the cursor.
    if (m_name->hasFocus())
        return;
    const QString shown = displayStepName(m_storedName);
    if (m_name->text() != shown)
        m_name->setText(shown);
    m_name->setCursorPosition(0);
}

void StepRow::retranslate() {
    const int human = m_position + 1;
    m_name->setPlaceholderText(rtr(m_services, "stepRow.placeholder", {{QStringLiteral("nr"), m_nr + 1}}));
    m_name->setAccessibleName(rtr(m_services, "stepRow.nameAria", {{QStringLiteral("nr"), m_nr}}));
    const QString del = rtr(m_services, "stepRow.deleteAria", {{QStringLiteral("nr"), human}});
    m_delete->setAccessibleName(del);
    m_delete->setToolTip(del);
    m_measure->setText(rtr(m_services, "times.measure"));
    m_measure->setAccessibleName(rtr(m_services, "view.measureAria", {{QStringLiteral("nr"), human}}));
    m_stop->setText(rtr(m_services, "view.stop"));
    m_stop->setAccessibleName(rtr(m_services, "view.stopMeasureAria", {{QStringLiteral("nr"), human}}));
    const QString cancel = rtr(m_services, "view.cancelMeasureAria");
    m_cancel->setAccessibleName(cancel);
    m_cancel->setToolTip(cancel);
    const QString move = rtr(m_services, "stepRow.moveAria", {{QStringLiteral("nr"), human}});
    m_handle->setAccessibleName(move);
    m_handle->setToolTip(move);
    m_time->setAccessibleName(rtr(m_services, "stepRow.timeAria", {{QStringLiteral("nr"), human}}));
    showTimeMarks();
    showStoredName();
}

void StepRow::setTimeText(const QString& text) {
    if (m_time->text() == text)
        return;
    m_time->setText(text);
    showTimeMarks();
}

void StepRow::setObservations(const QString& text, const QString& description, bool enough) {
    m_observations->setVisible(!text.isEmpty());
    if (m_observations->text() != text)
        m_observations->setText(text);
    // The name is the value as shown, for automation; the words explain it.
    m_observations->setAccessibleName(text);
    if (m_observations->accessibleDescription() != description) {
        m_observations->setToolTip(description);
        m_observations->setAccessibleDescription(description);
    }
    setStyleFlag(m_observations, "enough", enough);
}

QList<QWidget*> StepRow::focusOrder() const {
    return {m_name, m_measure, m_stop, m_cancel, m_delete};
}

void StepRow::setDeleteEnabled(bool enabled) {
    m_delete->setEnabled(enabled);
}

void StepRow::setMeasuring(Measuring state) {
    if (state == m_measuring && m_measuringShown)
        return;
    m_measuringShown = true;
    m_measuring = state;
    // The focus moves to the control that takes the place of the focused one; a
    // hidden button would hand it on to the next one in the row, the delete button.
    const bool measureFocused = m_measure->hasFocus();
    const bool stopFocused = m_stop->hasFocus() || m_cancel->hasFocus();
    const bool measuring = state == Measuring::This;
    m_measure->setEnabled(state == Measuring::None);
    if (measuring) {
        m_stop->show();
        m_cancel->show();
        if (measureFocused)
            m_stop->setFocus(Qt::OtherFocusReason);
        m_measure->hide();
    } else {
        m_measure->show();
        if (stopFocused)
            m_measure->setFocus(Qt::OtherFocusReason);
        m_stop->hide();
        m_cancel->hide();
    }
    showTimeMarks();
}

void StepRow::setMeasureVisible(bool visible) {
    m_measureBox->setVisible(visible);
}

void StepRow::setDraggable(bool draggable) {
    if (m_draggableShown && draggable == m_handle->isEnabled())
        return;
    m_draggableShown = true;
    // The handle keeps its room so that names stay aligned.
    m_handle->setEnabled(draggable);
    m_handle->setPixmap(draggable ? rowIcons(devicePixelRatioF()).grip : QPixmap());
    m_handle->setCursor(draggable ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

void StepRow::setDropTarget(bool target) {
    if (target == m_dropTarget)
        return;
    m_dropTarget = target;
    update();
}

void StepRow::paintEvent(QPaintEvent*) {
    const auto& c = theme::colors();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 1.5, -0.5, -1.5);
    p.setPen(QPen(m_dropTarget ? c.accent : c.border, m_dropTarget ? 2 : 1));
    p.setBrush(m_measuring == Measuring::This ? c.accentSoft : c.surface);
    p.drawRoundedRect(r, 10, 10);

    const bool focused = m_name->hasFocus();
    const QRectF field =
        QRectF(m_name->geometry()).adjusted(-kFieldPadding + 0.5, -2.5, kFieldPadding - 0.5, 2.5);
    p.setPen(QPen(focused ? c.accent : c.border, focused ? 2 : 1));
    p.setBrush(c.surfaceAlt);
    p.drawRoundedRect(field, 6, 6);
}

bool StepRow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_name && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    if (watched == m_name && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::AltModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            Q_EMIT moveRequested(m_id, key->key() == Qt::Key_Up ? -1 : 1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace taktora

/*
 * Draws a backdrop over the whole top-level window of the host, with a fixed-width panel centred
 * on it that holds a title, a body text and two buttons. Each button emits its signal and then
 * dismisses the overlay. A click outside the panel or Escape dismisses it without emitting either
 * signal. An event filter on the window keeps the overlay the window's size. The widget deletes
 * itself when closed.
 */
#include "session/ui/target_hint_dialog.h"

#include "app/services.h"
#include "app/theme.h"
#include "recording/ui/session_style.h"

#include <QBoxLayout>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace taktora {

namespace {
// Upper limit of the panel's width; narrower windows get the window width minus 32.
constexpr int kPanelWidth = 460;
} // namespace

// The parent is the host's top-level window, so the overlay can cover all of it.
TargetHintDialog::TargetHintDialog(ShellServices& services, QWidget* host) : QWidget(host->window()) {
    setObjectName(QStringLiteral("targetHintDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);

    const Texts tr(services, QStringLiteral("session"));
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("sessionPanel"));
    m_panel = panel;
    m_title = new QLabel(tr("targetHint.dialogTitle"), panel);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    setTextRole(m_title, "cardTitle");
    m_body = new QLabel(tr("targetHint.dialogBody"), panel);
    m_body->setTextFormat(Qt::PlainText);
    m_body->setWordWrap(true);
    setTextRole(m_body, "muted");
    m_defineFirst = new QPushButton(tr("targetHint.defineFirst"), panel);
    m_proceed = new QPushButton(tr("targetHint.proceed"), panel);
    m_proceed->setProperty("primary", true);
    for (QPushButton* b : {m_defineFirst, m_proceed}) {
        b->setAccessibleName(b->text());
        // Not a QDialog, so Enter would not press the focused button by itself.
        b->setAutoDefault(true);
    }
    setAccessibleName(m_title->text());
    setAccessibleDescription(m_body->text());

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(22, 20, 22, 20);
    layout->setSpacing(12);
    layout->addWidget(m_title);
    layout->addWidget(m_body);
    layout->addSpacing(4);
    layout->addWidget(m_proceed);
    layout->addWidget(m_defineFirst);

    connect(m_defineFirst, &QPushButton::clicked, this, [this] {
        Q_EMIT defineFirstChosen();
        dismiss();
    });
    connect(m_proceed, &QPushButton::clicked, this, [this] {
        Q_EMIT proceedChosen();
        dismiss();
    });
    setTabOrder(m_proceed, m_defineFirst);

    // The filter follows the window's resizes; dismiss removes it before closing.
    parentWidget()->installEventFilter(this);
    setGeometry(parentWidget()->rect());
    placePanel();
    show();
    raise();
    // Focus starts on the proceed button, so Enter chooses to go on.
    m_proceed->setFocus();
}

void TargetHintDialog::dismiss() {
    parentWidget()->removeEventFilter(this);
    close();
}

bool TargetHintDialog::eventFilter(QObject* watched, QEvent* event) {
    // The overlay's new size reaches resizeEvent, which centres the panel again.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void TargetHintDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), theme::colors().backdrop);
}

void TargetHintDialog::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placePanel();
}

void TargetHintDialog::placePanel() {
    // For example, in a 400 px window the width is min(460, 368) = 368 and the panel's left edge
    // is (400 - 368) / 2 = 16.
    const int width = std::min(kPanelWidth, this->width() - 32);
    // The wrapped texts decide the height for this width.
    const int height = m_panel->layout()->hasHeightForWidth() ? m_panel->layout()->heightForWidth(width)
                                                              : m_panel->sizeHint().height();
    m_panel->setFixedSize(width, height);
    // The top edge is never above 16, even when the panel is taller than the window.
    m_panel->move((this->width() - width) / 2, std::max(16, (this->height() - height) / 2));
}

void TargetHintDialog::mousePressEvent(QMouseEvent* event) {
    // Presses inside the panel go to its child widgets; only presses on the backdrop close it.
    if (!m_panel->geometry().contains(event->position().toPoint()))
        dismiss();
}

void TargetHintDialog::keyPressEvent(QKeyEvent* event) {
    // Escape closes without emitting either signal; other keys go to QWidget.
    if (event->key() == Qt::Key_Escape) {
        dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace taktora

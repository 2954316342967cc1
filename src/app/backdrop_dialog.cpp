/*
 * Frameless modal dialog. With a host it covers the host's window with a dimmed picture of it and
 * centres a bordered panel. The panel holds a scroll area with the subclass content. placePanel
 * sizes the panel from the layout's height for its width. Moves and resizes of the host window
 * cover it again while the dialog is visible. Without a host the dialog shrinks to the panel.
 */
#include "app/backdrop_dialog.h"

#include "app/theme.h"

#include <algorithm>
#include <QFrame>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace taktora {

namespace {
constexpr int kMargin = 16;
} // namespace

BackdropDialog::BackdropDialog(QWidget* host, int panelWidth)
    : QDialog(host ? host->window() : nullptr, Qt::Dialog | Qt::FramelessWindowHint),
      m_host(host ? host->window() : nullptr), m_panelWidth(panelWidth), m_panel(new QFrame(this)),
      m_scroll(new QScrollArea(m_panel)), m_content(new QWidget) {
    setModal(true);
    m_panel->setObjectName(QStringLiteral("dialogPanel"));
    m_scroll->setObjectName(QStringLiteral("dialogScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The content gets its height for the panel's width; the area scrolls only when the window is too low.
    m_scroll->setWidgetResizable(false);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(m_content);
    auto* frame = new QVBoxLayout(m_panel);
    // Inside the panel's 1 px border.
    frame->setContentsMargins(1, 1, 1, 1);
    frame->addWidget(m_scroll);
    if (m_host)
        m_host->installEventFilter(this);
}

void BackdropDialog::coverHost() {
    if (!m_host)
        return;
    m_behind = m_host->grab();
    setGeometry(QRect(m_host->mapToGlobal(QPoint(0, 0)), m_host->size()));
    placePanel();
    update();
}

void BackdropDialog::placePanel() {
    QLayout* layout = m_content->layout();
    if (!layout)
        return;
    auto heightFor = [layout](int width) {
        return layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->sizeHint().height();
    };
    const int available = m_host ? width() - 2 * kMargin : m_panelWidth;
    // Example: window 500 wide, panelWidth 600, layout minimum 300. available is 468, so w =
    // max(min(600, 468), 302) = 468. The +2 is the border, so the content's minimum width always
    // fits.
    const int w = std::max(std::min(m_panelWidth, available), layout->minimumSize().width() + 2);
    int contentWidth = w - 2; // inside the 1 px border
    int contentHeight = heightFor(contentWidth);
    // Over a window the box keeps a margin; what does not fit scrolls.
    const int room = m_host ? std::max(120, height() - 2 * kMargin) : contentHeight + 2;
    const bool fits = contentHeight + 2 <= room;
    if (!fits) {
        // The vertical scroll bar takes width from the content, so the height is measured again
        // for the narrower width.
        contentWidth -= m_scroll->verticalScrollBar()->sizeHint().width();
        contentHeight = heightFor(contentWidth);
    }
    m_scroll->setVerticalScrollBarPolicy(fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    m_content->setFixedSize(contentWidth, contentHeight);
    const int h = fits ? contentHeight + 2 : room;
    m_panel->setFixedSize(w, h);
    // Only without a host does the dialog take the panel's size; with one it keeps the window size
    // set in coverHost.
    if (!m_host && size() != m_panel->size())
        resize(m_panel->size());
    // Centred horizontally. Vertically it is centred but at least kMargin from the top, and at the
    // top edge without a host.
    m_panel->move(std::max(0, (width() - w) / 2), m_host ? std::max(kMargin, (height() - h) / 2) : 0);
}

bool BackdropDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_host && isVisible() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        coverHost();
    return QDialog::eventFilter(watched, event);
}

void BackdropDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!m_host)
        return;
    if (!m_behind.isNull())
        p.drawPixmap(rect(), m_behind);
    else
        p.fillRect(rect(), theme::colors().background);
    p.fillRect(rect(), theme::colors().backdrop);
}

void BackdropDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placePanel();
}

void BackdropDialog::mousePressEvent(QMouseEvent* event) {
    // A click beside the panel rejects, like Escape.
    if (!m_panel->geometry().contains(event->position().toPoint())) {
        reject();
        return;
    }
    QDialog::mousePressEvent(event);
}

void BackdropDialog::showEvent(QShowEvent* event) {
    // Covering first gives placePanel the window's size to fit into.
    coverHost();
    placePanel();
    QDialog::showEvent(event);
}

} // namespace taktora

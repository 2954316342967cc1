/*
 * A push button that opens and closes an overlay list of archived recordings. Each archive gets a
 * row with an entry and a rename tool button, and one entry for the current recording comes last.
 * The list frame is created hidden as the button's child. On opening it is reparented to the
 * window, rebuilt from the stored names and texts, and placed under or above the button. While it
 * is open, an application-wide event filter closes it on Escape, on presses, wheel or focus
 * outside it, and on window resize or hide. Choosing or renaming closes the list before the signal
 * is emitted.
 */
#include "recording/ui/recording_selector.h"

#include "app/icons.h"
#include "app/theme.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace taktora {

RecordingSelector::RecordingSelector(QWidget* parent) : QPushButton(parent) {
    setObjectName(QStringLiteral("recordingSelector"));
    setCursor(Qt::PointingHandCursor);
    // A click toggles the list: it closes an open list and opens a closed one.
    connect(this, &QPushButton::clicked, this, [this] {
        if (isListOpen())
            closeList();
        else
            openList();
    });
    m_popup = new QFrame(this);
    m_popup->setObjectName(QStringLiteral("recordingList"));
    m_popup->setFrameShape(QFrame::StyledPanel);
    m_popup->setAutoFillBackground(true);
    m_popup->hide();
    // This filter on the frame stays installed. The application-wide one is added only while the
    // list is open, and eventFilter passes everything through while the list is closed.
    m_popup->installEventFilter(this);
    m_popupLayout = new QVBoxLayout(m_popup);
    m_popupLayout->setContentsMargins(6, 6, 6, 6);
    m_popupLayout->setSpacing(2);
}

RecordingSelector::~RecordingSelector() {
    // closeList removes the application-wide filter first, so no event is routed to this object
    // once it is gone.
    closeList();
    // While open the list belongs to the window, which outlives this button.
    delete m_popup;
}

void RecordingSelector::setLabel(const QString& label) {
    // The visible text carries a drop-down marker; the accessible name keeps the bare label.
    setText(label + QStringLiteral("  ▾"));
    setAccessibleName(label);
}

void RecordingSelector::setArchives(const QStringList& names, const Texts& texts) {
    m_names = names;
    m_texts = texts;
    // A closed list is rebuilt on its next opening, so only an open list needs rebuilding now.
    if (isListOpen())
        rebuildList();
}

void RecordingSelector::rebuildList() {
    // Rows are taken from the front until the layout is empty. Deleting a row widget deletes its
    // entry and rename button with it.
    while (QLayoutItem* item = m_popupLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto& c = theme::colors();
    auto entry = [this](const QString& text, int archive) {
        auto* b = new QPushButton(text, m_popup);
        b->setObjectName(QStringLiteral("recordingEntry"));
        b->setFlat(true);
        b->setAccessibleName(text);
        b->setObjectName(QStringLiteral("recordingEntry"));
        // The archive index is captured per entry. The list is closed before emitting, so
        // receivers react with the list already hidden.
        connect(b, &QPushButton::clicked, this, [this, archive] {
            closeList();
            Q_EMIT recordingChosen(archive);
        });
        return b;
    };
    // Row k stands for archive k, in the order the names were given to setArchives.
    for (int k = 0; k < m_names.size(); ++k) {
        auto* row = new QWidget(m_popup);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        layout->addWidget(entry(m_names[k], k), 1);
        auto* rename = new QToolButton(row);
        rename->setObjectName(QStringLiteral("recordingRename"));
        rename->setAutoRaise(true);
        rename->setIcon(icons::icon(QStringLiteral("pencil"), c.textMuted, c.accent, 16));
        rename->setFixedSize(32, 32);
        rename->setFocusPolicy(Qt::StrongFocus);
        rename->setToolTip(m_texts.renameTitle);
        // renameLabel is optional; without it the rename button's accessible name falls back to
        // the title.
        rename->setAccessibleName(m_texts.renameLabel ? m_texts.renameLabel(m_names[k])
                                                      : m_texts.renameTitle);
        connect(rename, &QToolButton::clicked, this, [this, k] {
            closeList();
            Q_EMIT renameRequested(k);
        });
        layout->addWidget(rename);
        m_popupLayout->addWidget(row);
    }
    // The current recording's entry is always the last one and carries kCurrentRecording instead
    // of an archive index.
    m_popupLayout->addWidget(entry(m_texts.currentRecording, kCurrentRecording));
}

void RecordingSelector::placeList() {
    QWidget* host = window();
    m_popup->adjustSize();
    // The width is the largest of the button's width, 220 and the list's own hint. For example,
    // with a button 150 wide and a hint of 190 the list is 220 wide.
    const QSize size(std::max({width(), 220, m_popup->sizeHint().width()}), m_popup->sizeHint().height());
    // The list's right edge lines up with the button's right edge, 4 px below it, in window
    // coordinates.
    QPoint at = mapTo(host, QPoint(width() - size.width(), height() + 4));
    // This clamps the list into the window. With a window 500 wide and a list 220 wide, an x of
    // -30 becomes 0. A list wider than the window starts at 0.
    at.setX(std::clamp(at.x(), 0, std::max(0, host->width() - size.width())));
    // Above the button where the window ends below it.
    if (at.y() + size.height() > host->height())
        at.setY(std::max(0, mapTo(host, QPoint(0, 0)).y() - size.height() - 4));
    m_popup->setGeometry(QRect(at, size));
}

void RecordingSelector::openList() {
    if (!m_popup)
        return;
    // Reparenting to the window lets the list lie over the window's other widgets instead of being
    // clipped to the button.
    m_popup->setParent(window());
    m_popup->setAccessibleName(accessibleName());
    rebuildList();
    placeList();
    m_popup->show();
    m_popup->raise();
    // The application-wide filter sees events for every object, which lets presses anywhere close
    // the list.
    qApp->installEventFilter(this);
    // Moving focus into the list lets keyboard users walk the entries, and Escape then arrives
    // from inside.
    if (QWidget* first = m_popup->findChild<QPushButton*>())
        first->setFocus(Qt::PopupFocusReason);
}

void RecordingSelector::closeList() {
    if (!isListOpen())
        return;
    qApp->removeEventFilter(this);
    // This is read before hiding, because hiding moves focus away from the list.
    const bool hadFocus = m_popup->isAncestorOf(QApplication::focusWidget());
    m_popup->hide();
    // Focus returns to the button only if it was inside the list, so focus elsewhere is left where
    // it is.
    if (hadFocus)
        setFocus(Qt::PopupFocusReason);
}

bool RecordingSelector::isListOpen() const {
    return m_popup && m_popup->isVisible();
}

bool RecordingSelector::eventFilter(QObject* watched, QEvent* event) {
    // With the list closed the filter does nothing of its own.
    if (!isListOpen())
        return QPushButton::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    auto* widget = qobject_cast<QWidget*>(watched);
    // Inside means the frame itself or any of its descendants.
    const bool inside = widget && (widget == m_popup || m_popup->isAncestorOf(widget));
    if (type == QEvent::KeyPress && inside && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        closeList();
        return true;
    }
    // A press or wheel beside the list closes it; a press on this button toggles it itself.
    const bool outside = widget && !inside && widget != this;
    if ((type == QEvent::MouseButtonPress || type == QEvent::Wheel || type == QEvent::FocusIn) && outside)
        closeList();
    else if ((watched == window() && type == QEvent::Resize) ||
             ((watched == window() || watched == this) && type == QEvent::Hide))
        closeList();
    // Apart from Escape nothing is swallowed, so a press beside the list still reaches its target
    // after closing it.
    return QPushButton::eventFilter(watched, event);
}

} // namespace taktora

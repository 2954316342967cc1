/*
 * A card frame holding a normal head, an edit-mode head and, once set, a section content. setState
 * switches between the two heads and shows or hides the content. It refreshes texts only when a
 * state field changed. retranslate rebuilds every label, tooltip and icon from the title and
 * width. The card never rearranges itself: collapse, width, hide, keyboard moves and drags are
 * reported as signals carrying its id. A PointerDrag, fed by both the card's and the grip's mouse
 * events, turns a held press into dragStarted, dragMoved and dragEnded.
 */
#include "analysis/ui/section_card.h"

#include "analysis/ui/analysis_icons.h"
#include "analysis/ui/plain_label.h"
#include "analysis/ui/section_content.h"
#include "app/icons.h"
#include "app/services.h"
#include "app/theme.h"
#include "recording/ui/session_style.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace taktora::analysis {

// canStart reads m_edit, so presses start drags only in edit mode; dragEnded is always emitted
// here with drop set to true.
SectionCard::SectionCard(ShellServices& services, const QString& id, QWidget* parent)
    : QFrame(parent), m_services(services), m_id(id),
      m_drag(QApplication::startDragDistance(),
             {[this] { return m_edit; }, [this] { Q_EMIT dragStarted(m_id); },
              [this](const QPoint& at) { Q_EMIT dragMoved(at); },
              [this](const QPoint& at) { Q_EMIT dragEnded(at, true); }}) {
    setObjectName(QStringLiteral("analysisSection"));
    setProperty("sectionId", id);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(14, 10, 14, 14);
    m_layout->setSpacing(10);

    m_head = new QToolButton(this);
    m_head->setObjectName(QStringLiteral("sectionHead"));
    m_head->setCheckable(true);
    m_head->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_head->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_head, &QToolButton::clicked, this, [this] { Q_EMIT collapseToggled(m_id); });
    m_layout->addWidget(m_head);

    m_editHead = new QWidget(this);
    auto* edit = new QHBoxLayout(m_editHead);
    edit->setContentsMargins(0, 0, 0, 0);
    edit->setSpacing(6);
    m_grip = new QToolButton(m_editHead);
    m_grip->setObjectName(QStringLiteral("sectionGrip"));
    m_grip->setCursor(Qt::OpenHandCursor);
    // The card filters the grip's events so its arrow keys and mouse presses reach eventFilter.
    m_grip->installEventFilter(this);
    m_editTitle = plainLabel(m_editHead, "sectionTitle");
    m_width = new QToolButton(m_editHead);
    m_width->setObjectName(QStringLiteral("sectionWidth"));
    m_hide = new QToolButton(m_editHead);
    m_hide->setObjectName(QStringLiteral("sectionHide"));
    edit->addWidget(m_grip);
    edit->addWidget(m_editTitle, 1);
    edit->addWidget(m_width);
    edit->addWidget(m_hide);
    connect(m_width, &QToolButton::clicked, this, [this] { Q_EMIT widthToggled(m_id); });
    connect(m_hide, &QToolButton::clicked, this, [this] { Q_EMIT hideRequested(m_id); });
    m_layout->addWidget(m_editHead);
    // The edit head stays hidden until setState turns edit mode on.
    m_editHead->hide();
    // Sets texts and icons once with the still empty title; setTitle refreshes them.
    retranslate();
}

void SectionCard::setTitle(const QString& title) {
    // An unchanged title skips the whole retranslate.
    if (title == m_title)
        return;
    m_title = title;
    retranslate();
}

void SectionCard::setContent(SectionContent* content) {
    m_content = content;
    // Reparenting gives the card ownership. The content is appended below the heads and starts in
    // the card's current collapsed state; it must not be null.
    content->setParent(this);
    m_layout->addWidget(content);
    content->setVisible(!m_collapsed);
}

void SectionCard::setState(bool editMode, bool collapsed, SectionWidth width) {
    // This is compared before the fields are overwritten. retranslate is needed only on a change,
    // because the chevron follows m_collapsed and the width button's texts and icon follow the
    // width.
    const bool changed = editMode != m_edit || collapsed != m_collapsed || width != m_widthState;
    m_edit = editMode;
    m_collapsed = collapsed;
    m_widthState = width;
    m_head->setVisible(!editMode);
    m_editHead->setVisible(editMode);
    m_head->setChecked(!collapsed);
    if (m_content)
        m_content->setVisible(!collapsed);
    // The open-hand cursor on the whole card matches the drag, which in edit mode can start
    // anywhere on it.
    setCursor(editMode ? Qt::OpenHandCursor : Qt::ArrowCursor);
    if (changed)
        retranslate();
}

void SectionCard::setDropTarget(bool on) {
    setStyleFlag(this, "dropTarget", on);
}

void SectionCard::setDragged(bool on) {
    if (on) {
        // setGraphicsEffect deletes any previous effect, so repeated calls do not stack effects;
        // null removes the dimming.
        auto* effect = new QGraphicsOpacityEffect(this);
        effect->setOpacity(0.5);
        setGraphicsEffect(effect);
    } else {
        setGraphicsEffect(nullptr);
    }
}

void SectionCard::showHead() {
    const ThemeColors& c = theme::colors();
    // The head shows the title in upper case, while its accessible name keeps the title as given.
    m_head->setText(m_title.toUpper());
    m_head->setIcon(icons::icon(
        m_collapsed ? QStringLiteral("chevron-right") : QStringLiteral("chevron-down"), c.textMuted, {}, 16));
    m_head->setAccessibleName(m_title);
    m_editTitle->setText(m_title);
}

void SectionCard::retranslate() {
    const Texts tr(m_services, QStringLiteral("session"));
    const ThemeColors& c = theme::colors();
    showHead();
    m_grip->setIcon(icons::icon(QStringLiteral("grip"), c.textMuted, {}, 18));
    m_grip->setAccessibleName(tr("analysis.moveSection", {{QStringLiteral("title"), m_title}}));
    m_grip->setAccessibleDescription(tr("analysis.moveHint"));
    m_grip->setToolTip(tr("analysis.moveHint"));
    // The width button offers the other width: a full card shows the half-width text and glyph,
    // and a half card the full-width ones.
    const bool full = m_widthState == SectionWidth::Full;
    const QString widthText = full ? tr("analysis.halfWidth") : tr("analysis.fullWidth");
    m_width->setToolTip(widthText);
    m_width->setAccessibleName(widthText + QStringLiteral(": ") + m_title);
    m_width->setIcon(glyphs::icon(full ? glyphs::Glyph::HalfWidth : glyphs::Glyph::FullWidth, c.textMuted));
    m_hide->setToolTip(tr("analysis.hideSection"));
    m_hide->setAccessibleName(tr("analysis.hideSection") + QStringLiteral(": ") + m_title);
    m_hide->setIcon(glyphs::icon(glyphs::Glyph::EyeOff, c.textMuted));
}

bool SectionCard::eventFilter(QObject* watched, QEvent* event) {
    // Only the grip's events are handled here; those of any other watched object go to QFrame.
    if (watched != m_grip)
        return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Left || key == Qt::Key_Down || key == Qt::Key_Right) {
            // Up and Left give -1, and Down and Right give +1.
            Q_EMIT moveRequested(m_id, key == Qt::Key_Up || key == Qt::Key_Left ? -1 : 1);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress:
        // In edit mode a left press focuses the grip, so its arrow keys work right after a click.
        // The press still goes on to the drag.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && m_edit)
            m_grip->setFocus(Qt::MouseFocusReason);
        // Returning the drag's answer keeps a press the drag took from reaching the grip.
        return m_drag.mouseEvent(event);
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        return m_drag.mouseEvent(event);
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

void SectionCard::mousePressEvent(QMouseEvent* event) {
    // A taken press is accepted so the card keeps receiving the move and release; any other press
    // is left to QFrame.
    if (m_drag.mouseEvent(event))
        event->accept();
    else
        QFrame::mousePressEvent(event);
}

void SectionCard::mouseMoveEvent(QMouseEvent* event) {
    // Moves and releases go to both the drag and QFrame; the drag ignores them unless a press was
    // taken.
    m_drag.mouseEvent(event);
    QFrame::mouseMoveEvent(event);
}

void SectionCard::mouseReleaseEvent(QMouseEvent* event) {
    m_drag.mouseEvent(event);
    QFrame::mouseReleaseEvent(event);
}

} // namespace taktora::analysis

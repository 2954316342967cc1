/*
 * Shows a popup frame of checkboxes, one per column, under group titles; each box emits toggled
 * with its column id. setGroups takes every item out of the layout and builds new titles and
 * boxes. box finds a box again by its object name, "column:" followed by the id. popUpBelow sizes
 * the popup, right-aligns it under the anchor and keeps it on the screen.
 */
#include "coaching/ui/column_chooser.h"

#include "recording/ui/session_style.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace taktora {

// Qt::Popup makes the frame a top-level popup that closes on a press outside it.
ColumnChooser::ColumnChooser(QWidget* parent) : QFrame(parent, Qt::Popup), m_layout(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("columnChooser"));
    m_layout->setContentsMargins(14, 12, 14, 12);
    m_layout->setSpacing(4);
}

// Spacings and titles are removed too; widgets are hidden and deleted later, while layout items
// are deleted at once.
void ColumnChooser::setGroups(const std::vector<Group>& groups, const QStringList& visible) {
    // A box may be the one whose signal led here: it goes once that call returns.
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    m_boxes.clear();
    bool first = true;
    for (const Group& g : groups) {
        if (!first)
            m_layout->addSpacing(8);
        first = false;
        QLabel* title = textLabel(this, "heading", false);
        title->setText(g.title);
        m_layout->addWidget(title);
        for (const auto& [id, label] : g.columns) {
            // "&" in a metric's name is text, not a shortcut mark.
            auto* box = new QCheckBox(QString(label).replace(QLatin1Char('&'), QStringLiteral("&&")), this);
            box->setObjectName(QStringLiteral("column:") + id);
            box->setAccessibleName(label);
            box->setChecked(visible.contains(id));
            // The id is copied into the lambda because the groups passed in may not outlive this
            // call.
            connect(box, &QCheckBox::toggled, this, [this, id = id](bool on) { Q_EMIT toggled(id, on); });
            m_layout->addWidget(box);
            m_boxes.push_back(box);
        }
    }
    adjustSize();
}

QCheckBox* ColumnChooser::box(const QString& id) const {
    for (QCheckBox* b : m_boxes)
        if (b->objectName() == QStringLiteral("column:") + id)
            return b;
    return nullptr;
}

void ColumnChooser::popUpBelow(QWidget* anchor) {
    adjustSize();
    // Right edges line up: x is the anchor's right edge minus the popup width, and y is 4 px below
    // the anchor.
    QPoint at = anchor->mapToGlobal(QPoint(anchor->width() - width(), anchor->height() + 4));
    if (const QScreen* screen = anchor->screen()) {
        const QRect room = screen->availableGeometry();
        // Clamped horizontally to the available area. If the bottom would run off the screen, the
        // popup flips above the anchor but never above the screen's top.
        at.setX(qBound(room.left(), at.x(), room.right() - width()));
        if (at.y() + height() > room.bottom())
            at.setY(std::max(room.top(), anchor->mapToGlobal(QPoint(0, 0)).y() - height() - 4));
    }
    move(at);
    show();
    // Focusing the first box lets the keyboard work in the popup at once.
    if (!m_boxes.empty())
        m_boxes.front()->setFocus(Qt::PopupFocusReason);
}

} // namespace taktora

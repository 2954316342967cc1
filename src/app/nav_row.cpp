/*
 * Shows the fixed navigation items as checkable tool buttons in a row that scrolls sideways
 * without scroll bars. Left and right scroll buttons, each with an edge fade, appear only while
 * there is content beyond that edge. A press on an item emits navigateRequested() with its path
 * but does not change which item looks checked; only setActivePath() does that. Scrolling comes
 * from animated steps, the wheel on the viewport, or ensureWidgetVisible when an item becomes
 * active, and every value or range change of the scroll bar updates the buttons.
 */
#include "app/nav_row.h"

#include "app/icons.h"
#include "app/nav_items.h"
#include "app/theme.h"
#include "i18n/catalog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <QWheelEvent>

namespace taktora {

namespace {

// Fades the items out under a scroll button, so that no cut-off text peeks out beside it.
class EdgeFade : public QWidget {
public:
    EdgeFade(bool leftEdge, QWidget* parent) : QWidget(parent), m_left(leftEdge) {
        // Clicks pass through the fade to the items beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QColor solid = theme::colors().surface;
        QColor clear = solid;
        clear.setAlpha(0);
        // Solid next to the outer edge where the button sits, clear towards the items.
        QLinearGradient g(0, 0, width(), 0);
        // For the left fade the outer 55 % is fully opaque, and it clears towards the right. The
        // right fade is the mirror image.
        g.setColorAt(m_left ? 0.0 : 1.0, solid);
        g.setColorAt(0.55, solid);
        g.setColorAt(m_left ? 1.0 : 0.0, clear);
        p.fillRect(rect(), g);
    }

private:
    bool m_left;
};

} // namespace

NavRow::NavRow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("navRow"));
    m_area = new QScrollArea(this);
    m_area->setObjectName(QStringLiteral("navScroll"));
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setWidgetResizable(true);
    m_area->setFocusPolicy(Qt::NoFocus);
    m_area->viewport()->setAutoFillBackground(false);
    // The filter turns wheel events on the viewport into sideways scrolling.
    m_area->viewport()->installEventFilter(this);

    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(4);
    for (const NavItem& item : kNavItems) {
        auto* button = new QToolButton(content);
        button->setObjectName(QStringLiteral("navItem"));
        button->setCheckable(true);
        // Qt does not make the items exclusive; setActivePath alone decides which one is checked.
        button->setAutoExclusive(false);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIconSize(QSize(18, 18));
        button->setFocusPolicy(Qt::StrongFocus);
        button->setProperty("navPath", QString::fromLatin1(item.path));
        const QString path = QString::fromLatin1(item.path);
        // A click and an assistive "toggle" both toggle the button: either means go there, and
        // the mark follows the route, not the toggle.
        connect(button, &QToolButton::toggled, this, [this, path, button] {
            // setActivePath sets this flag, so its own setChecked calls do not count as a
            // navigation request.
            if (m_syncing)
                return;
            const QSignalBlocker block(button);
            // The toggle is undone at once: the blocker keeps this setChecked from calling the
            // slot again, and the "active" property holds the route's state. Clicking the active
            // item leaves it checked and still asks for its path.
            button->setChecked(button->property("active").toBool());
            Q_EMIT navigateRequested(path);
        });
        row->addWidget(button);
        m_items.push_back(button);
    }
    // The stretch keeps the items packed to the left when the row is wider than they need.
    row->addStretch(1);
    m_area->setWidget(content);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_area);

    auto makeScrollButton = [this](int direction) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("navScrollButton"));
        b->setIconSize(QSize(16, 16));
        b->setFocusPolicy(Qt::StrongFocus);
        // Scroll buttons start hidden until updateScrollButtons finds room to scroll.
        b->hide();
        connect(b, &QToolButton::clicked, this, [this, direction] { scrollByStep(direction); });
        return b;
    };
    m_leftFade = new EdgeFade(true, this);
    m_rightFade = new EdgeFade(false, this);
    m_leftFade->hide();
    m_rightFade->hide();
    m_left = makeScrollButton(-1);
    m_right = makeScrollButton(+1);

    // Animates the scroll bar's value itself, so valueChanged fires on every frame and keeps the
    // buttons up to date.
    m_animation = new QPropertyAnimation(m_area->horizontalScrollBar(), "value", this);
    m_animation->setDuration(220);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);

    QScrollBar* bar = m_area->horizontalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &NavRow::updateScrollButtons);
    connect(bar, &QScrollBar::rangeChanged, this, &NavRow::updateScrollButtons);
    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, &NavRow::refreshIcons);

    retranslate();
    refreshIcons();
}

void NavRow::setActivePath(const QString& path) {
    // The flag goes back to false when the function returns.
    const QScopedValueRollback syncing(m_syncing, true);
    for (QToolButton* b : m_items) {
        const bool active = b->property("navPath").toString() == path;
        b->setProperty("active", active);
        b->setChecked(active);
        if (active)
            m_area->ensureWidgetVisible(b, 8, 0);
    }
}

void NavRow::retranslate() {
    setAccessibleName(i18n::tr(QStringLiteral("nav.mainNav")));
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const QString label = i18n::tr(QString::fromLatin1(kNavItems[i].labelKey));
        m_items[i]->setText(label);
        m_items[i]->setAccessibleName(label);
    }
    const QString left = i18n::tr(QStringLiteral("nav.scrollLeft"));
    const QString right = i18n::tr(QStringLiteral("nav.scrollRight"));
    m_left->setAccessibleName(left);
    m_left->setToolTip(left);
    m_right->setAccessibleName(right);
    m_right->setToolTip(right);
}

void NavRow::refreshIcons() {
    const ThemeColors& c = theme::colors();
    for (std::size_t i = 0; i < m_items.size(); ++i)
        m_items[i]->setIcon(
            icons::icon(QString::fromLatin1(kNavItems[i].icon), c.textMuted, c.accentSoftText, 18));
    m_left->setIcon(icons::icon(QStringLiteral("chevron-left"), c.text, {}, 16));
    m_right->setIcon(icons::icon(QStringLiteral("chevron-right"), c.text, {}, 16));
}

void NavRow::scrollByStep(int direction) {
    QScrollBar* bar = m_area->horizontalScrollBar();
    int from = bar->value();
    // A second press during the animation continues from where the first one ends.
    if (m_animation->state() == QAbstractAnimation::Running)
        from = m_animation->endValue().toInt();
    const int to = qBound(bar->minimum(), from + direction * kScrollStep, bar->maximum());
    m_animation->stop();
    m_animation->setStartValue(bar->value());
    m_animation->setEndValue(to);
    m_animation->start();
}

bool NavRow::canScrollLeft() const {
    return m_area->horizontalScrollBar()->value() > 0;
}

bool NavRow::canScrollRight() const {
    const QScrollBar* bar = m_area->horizontalScrollBar();
    return bar->value() < bar->maximum();
}

void NavRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeScrollButtons();
    updateScrollButtons();
}

bool NavRow::eventFilter(QObject* watched, QEvent* event) {
    // A vertical wheel scrolls the row sideways.
    if (watched == m_area->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        QScrollBar* bar = m_area->horizontalScrollBar();
        // The vertical delta is used unless it is zero, so a sideways-only touchpad still works.
        // One 120-unit notch scrolls 60 px, and a positive delta (wheel turned away from the user)
        // moves left.
        const int delta = wheel->angleDelta().y() != 0 ? wheel->angleDelta().y() : wheel->angleDelta().x();
        bar->setValue(bar->value() - delta / 2);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void NavRow::updateScrollButtons() {
    m_left->setVisible(canScrollLeft());
    m_leftFade->setVisible(canScrollLeft());
    m_right->setVisible(canScrollRight());
    m_rightFade->setVisible(canScrollRight());
    // Hidden buttons and fades are positioned here as well, so they are already in place when they
    // next appear.
    placeScrollButtons();
}

void NavRow::placeScrollButtons() {
    // Buttons are square, at most 30 px: a 40 px high row gets 30 px buttons at y 5 and 54 px wide
    // fades.
    const int size = qMin(height(), 30);
    const int y = (height() - size) / 2;
    m_left->setGeometry(0, y, size, size);
    m_right->setGeometry(width() - size, y, size, size);
    const int fade = size + 24;
    m_leftFade->setGeometry(0, 0, fade, height());
    m_rightFade->setGeometry(width() - fade, 0, fade, height());
    // Raise order sets the stacking: the fades go above the scroll area and the buttons above the
    // fades.
    m_leftFade->raise();
    m_rightFade->raise();
    m_left->raise();
    m_right->raise();
}

} // namespace taktora

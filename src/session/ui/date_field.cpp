/*
 * A line edit for dates in the form yyyy-MM-dd, with a trailing action that opens a popup calendar
 * built on first use. `date` and `setDate` convert between the text and `QDate`. A date picked in
 * the calendar is written into the text and announced through `textEdited`, as if it had been
 * typed. The locale is kept so that a calendar created later receives it.
 */
#include "session/ui/date_field.h"

#include "app/icons.h"
#include "app/theme.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDateTime>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QScreen>

namespace taktora {

namespace {
const QString kFormat = QStringLiteral("yyyy-MM-dd");
} // namespace

DateField::DateField(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("dateField"));
    // Ten characters is exactly the length of yyyy-MM-dd.
    setMaxLength(10);
    // Digits and hyphens only; whether they make a date is decided when the form is submitted.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9-]{0,10}")), this));
    m_chooser = addAction(QIcon(), QLineEdit::TrailingPosition);
    connect(m_chooser, &QAction::triggered, this, &DateField::showCalendar);
    // The icon is tinted now and again whenever the theme changes.
    const auto tint = [this] {
        const ThemeColors& c = theme::colors();
        m_chooser->setIcon(icons::icon(QStringLiteral("chevron-down"), c.textMuted, c.text, 16));
    };
    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, tint);
    tint();
}

QDate DateField::date() const {
    // The format is strict: a month or day without its leading zero gives an invalid date.
    return QDate::fromString(text(), kFormat);
}

void DateField::setDate(const QDate& date) {
    setText(date.toString(kFormat));
}

void DateField::setCalendarLocale(const QLocale& locale) {
    m_locale = locale;
    // Before the calendar exists, the locale is only stored; `calendarWidget` applies it when it
    // creates the calendar.
    if (m_calendar) {
        m_calendar->setLocale(locale);
        m_calendar->setFirstDayOfWeek(locale.firstDayOfWeek());
    }
}

void DateField::setChooserName(const QString& name) {
    m_chooser->setText(name);
    m_chooser->setToolTip(name);
}

QCalendarWidget* DateField::calendarWidget() {
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        // As a `Qt::Popup`, the calendar closes when the user clicks outside it.
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setObjectName(QStringLiteral("dateFieldCalendar"));
        m_calendar->setGridVisible(false);
        m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        // A click and activation (Enter or double-click) both pick the date.
        connect(m_calendar, &QCalendarWidget::clicked, this, &DateField::pick);
        connect(m_calendar, &QCalendarWidget::activated, this, &DateField::pick);
        setCalendarLocale(m_locale);
    }
    return m_calendar;
}

void DateField::showCalendar() {
    QCalendarWidget* calendar = calendarWidget();
    // Empty or invalid text opens the calendar on today's date in UTC.
    const QDate shown = date().isValid() ? date() : QDateTime::currentDateTimeUtc().date();
    calendar->setSelectedDate(shown);
    calendar->adjustSize();
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        // If the calendar would run past the bottom of the screen, it opens above the field
        // instead.
        if (at.y() + calendar->height() > area.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - calendar->height());
        // With an area from 0 to 1919 and a calendar 300 wide, x stays between 0 and 1619. The
        // `max` keeps the upper bound at least the lower one when the calendar is wider than the
        // screen, as `std::clamp` requires.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - calendar->width())));
    }
    calendar->move(at);
    calendar->show();
    calendar->setFocus(Qt::PopupFocusReason);
}

void DateField::pick(const QDate& date) {
    if (m_calendar)
        m_calendar->hide();
    setDate(date);
    setFocus(Qt::PopupFocusReason);
    selectAll();
    // `setText` does not emit `textEdited`, so it is emitted here to make a pick look like user
    // input to listeners.
    Q_EMIT textEdited(text());
}

void DateField::keyPressEvent(QKeyEvent* event) {
    // F4 or Alt+Down opens the calendar; every other key goes to the line edit.
    if (event->key() == Qt::Key_F4 ||
        (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier))) {
        showCalendar();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace taktora

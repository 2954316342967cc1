#pragma once
#include <QDate>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>

class QAction;
class QCalendarWidget;

namespace taktora {

// A date typed as YYYY-MM-DD or picked from a calendar (the arrow at the
// right, Alt+Down or F4). A typed date is taken as typed: text that is no
// such date gives an invalid date, which the form refuses visibly. Tab
// leaves the field like any text field.
class DateField : public QLineEdit {
    Q_OBJECT
public:
    explicit DateField(QWidget* parent = nullptr);

    // Invalid while the text is no YYYY-MM-DD date.
    QDate date() const;
    void setDate(const QDate& date);

    // Weeks, month and day names of the calendar follow `locale`.
    void setCalendarLocale(const QLocale& locale);
    // The name of the arrow that opens the calendar.
    void setChooserName(const QString& name);

    // The calendar shown by the arrow, made when first needed.
    QCalendarWidget* calendarWidget();
    void showCalendar();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void pick(const QDate& date);

    QAction* m_chooser = nullptr;
    QPointer<QCalendarWidget> m_calendar;
    QLocale m_locale;
};

} // namespace taktora

#pragma once
#include "store/session_ops.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace taktora {

class DateField;
class ShellServices;
class Spinner;

// Process, employee, coach and date of a session, for a new session or an
// edit. Texts follow the work domain; the calendar follows the language.
// Escape asks the host to close the form.
class SessionForm : public QWidget {
    Q_OBJECT
public:
    enum class Mode { New, Edit };

    // `initial` fills the fields in Edit mode; a new session starts empty with today's UTC date.
    SessionForm(ShellServices& services, Mode mode, const NewSession& initial = {}, bool offerCancel = true,
                QWidget* parent = nullptr);

    // Submit disabled with a spinner while the host stores the fields.
    void setBusy(bool busy);
    // Today in UTC as YYYY-MM-DD.
    static QString todayUtc();

    QLineEdit* processEdit() const { return m_process; }
    QLineEdit* employeeEdit() const { return m_employee; }
    QLineEdit* coachEdit() const { return m_coach; }
    DateField* dateField() const { return m_date; }
    QPushButton* submitButton() const { return m_submit; }
    QPushButton* cancelButton() const { return m_cancel; }
    QLabel* errorLabel() const { return m_error; }
    QLabel* dateErrorLabel() const { return m_dateError; }

    void submit();

Q_SIGNALS:
    // The four fields, cleaned.
    void submitted(const taktora::NewSession& fields);
    void cancelled();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void retranslate();

    ShellServices& m_services;
    Mode m_mode;
    QLabel* m_processLabel = nullptr;
    QLabel* m_employeeLabel = nullptr;
    QLabel* m_coachLabel = nullptr;
    QLabel* m_dateLabel = nullptr;
    QLineEdit* m_process = nullptr;
    QLineEdit* m_employee = nullptr;
    QLineEdit* m_coach = nullptr;
    DateField* m_date = nullptr;
    QLabel* m_error = nullptr;
    QLabel* m_dateError = nullptr;
    QPushButton* m_submit = nullptr;
    QPushButton* m_cancel = nullptr;
    Spinner* m_spinner = nullptr;
};

} // namespace taktora

/*
 * Builds the panel for entering or editing a session's process, employee, coach and date, with
 * inline errors, an optional cancel button and a spinner beside submit. submit() validates the
 * process and the date, cleans all four values and emits submitted; the host stores them and calls
 * setBusy around that. Escape and the cancel button emit cancelled. Label and button texts are
 * applied again whenever the language or the work domain changes.
 */
#include "session/ui/session_form.h"

#include "app/services.h"
#include "app/spinner.h"
#include "i18n/catalog.h"
#include "recording/ui/session_style.h"
#include "session/ui/date_field.h"
#include "store/text_clean.h"

#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace taktora {

namespace {
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// Setting the buddy lets the label's shortcut move focus to its field.
QLabel* fieldLabel(QWidget* parent, QWidget* buddy) {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setBuddy(buddy);
    setTextRole(l, "muted");
    return l;
}
} // namespace

QString SessionForm::todayUtc() {
    // Uses the UTC date, so near midnight it can differ from the local calendar day.
    return QDateTime::currentDateTimeUtc().date().toString(kDateFormat);
}

SessionForm::SessionForm(ShellServices& services, Mode mode, const NewSession& initial, bool offerCancel,
                         QWidget* parent)
    : QWidget(parent), m_services(services), m_mode(mode) {
    setObjectName(QStringLiteral("sessionForm"));
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("sessionPanel"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    m_process = new QLineEdit(frame);
    m_employee = new QLineEdit(frame);
    m_coach = new QLineEdit(frame);
    for (QLineEdit* e : {m_process, m_employee, m_coach})
        e->setMaxLength(kNameLimit * 2); // cleaned to the limit on submit; markup may be longer
    m_date = new DateField(frame);
    m_processLabel = fieldLabel(frame, m_process);
    m_employeeLabel = fieldLabel(frame, m_employee);
    m_coachLabel = fieldLabel(frame, m_coach);
    m_dateLabel = fieldLabel(frame, m_date);
    m_error = new QLabel(frame);
    m_error->setTextFormat(Qt::PlainText);
    setTextRole(m_error, "error");
    m_error->hide();
    m_dateError = new QLabel(frame);
    m_dateError->setTextFormat(Qt::PlainText);
    m_dateError->setWordWrap(true);
    setTextRole(m_dateError, "error");
    m_dateError->hide();

    const bool isEdit = mode == Mode::Edit;
    // In New mode `initial` is ignored for the texts and the date. In Edit mode, a stored date
    // that does not parse as yyyy-MM-dd also falls back to today.
    m_process->setText(isEdit ? initial.process : QString());
    m_employee->setText(isEdit ? initial.employee : QString());
    m_coach->setText(isEdit ? initial.coach : QString());
    const QDate stored = QDate::fromString(initial.date, kDateFormat);
    m_date->setDate(isEdit && stored.isValid() ? stored : QDate::fromString(todayUtc(), kDateFormat));

    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(4);
    grid->addWidget(m_processLabel, 0, 0);
    grid->addWidget(m_process, 1, 0);
    grid->addWidget(m_error, 2, 0);
    grid->addWidget(m_dateLabel, 0, 1);
    grid->addWidget(m_date, 1, 1);
    grid->addWidget(m_dateError, 2, 1);
    grid->addWidget(m_employeeLabel, 3, 0);
    grid->addWidget(m_employee, 4, 0);
    grid->addWidget(m_coachLabel, 3, 1);
    grid->addWidget(m_coach, 4, 1);
    // Column 0 holds process and employee, and column 1 holds date and coach, at a 2:1 width
    // ratio. Row 2 carries the two error labels and keeps 4 pixels even when both are hidden.
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowMinimumHeight(2, 4);

    m_submit = new QPushButton(frame);
    m_submit->setProperty("primary", true);
    m_submit->setDefault(true);
    m_spinner = new Spinner(18, frame);
    m_spinner->hide();
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    // m_cancel stays null without a cancel button, which retranslate and the tab order check for.
    if (offerCancel) {
        m_cancel = new QPushButton(frame);
        connect(m_cancel, &QPushButton::clicked, this, &SessionForm::cancelled);
        buttons->addWidget(m_cancel);
    }
    buttons->addWidget(m_spinner);
    buttons->addWidget(m_submit);

    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(12);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(m_submit, &QPushButton::clicked, this, &SessionForm::submit);
    // DateField is a QLineEdit, so its returnPressed and textChanged are connected like the other
    // fields; Return in any field submits.
    for (QLineEdit* e : {m_process, m_employee, m_coach, static_cast<QLineEdit*>(m_date)})
        connect(e, &QLineEdit::returnPressed, this, &SessionForm::submit);
    // Editing the process clears its error at once instead of waiting for the next submit.
    connect(m_process, &QLineEdit::textChanged, this, [this] {
        m_error->hide();
        setStyleFlag(m_process, "invalid", false);
    });
    connect(m_date, &QLineEdit::textChanged, this, [this] {
        m_dateError->hide();
        setStyleFlag(m_date, "invalid", false);
    });
    // Tab runs process, date, employee, coach, then cancel and submit, following the grid's
    // reading order rather than the order of creation.
    setTabOrder(m_process, m_date);
    setTabOrder(m_date, m_employee);
    setTabOrder(m_employee, m_coach);
    if (m_cancel) {
        setTabOrder(m_coach, m_cancel);
        setTabOrder(m_cancel, m_submit);
    } else {
        setTabOrder(m_coach, m_submit);
    }

    connect(&i18n::Catalog::instance(), &i18n::Catalog::languageChanged, this, [this] { retranslate(); });
    connect(&m_services.events(), &ShellEvents::domainChanged, this, [this] { retranslate(); });
    retranslate();
}

void SessionForm::retranslate() {
    // Texts are looked up anew on every call, so a language or domain change shows at once.
    const Texts tr(m_services, QStringLiteral("session"));
    m_processLabel->setText(tr("form.process"));
    m_process->setAccessibleName(tr("form.process"));
    m_process->setPlaceholderText(tr("form.processPlaceholder"));
    m_employeeLabel->setText(tr("form.employee"));
    m_employee->setAccessibleName(tr("form.employee"));
    m_coachLabel->setText(tr("form.coach"));
    m_coach->setAccessibleName(tr("form.coach"));
    m_dateLabel->setText(tr("form.date"));
    m_date->setAccessibleName(tr("form.date"));
    m_date->setChooserName(tr("form.chooseDate"));
    // The calendar takes the catalog's language as its locale.
    m_date->setCalendarLocale(QLocale(i18n::Catalog::instance().language()));
    m_error->setText(tr("form.processRequired"));
    m_dateError->setText(tr("form.dateInvalid"));
    const QString submit = m_mode == Mode::New ? tr("form.startSession") : tr("form.save");
    m_submit->setText(submit);
    m_submit->setAccessibleName(submit);
    if (m_cancel) {
        const QString cancel = Texts(m_services, QStringLiteral("common"))("actions.cancel");
        m_cancel->setText(cancel);
        m_cancel->setAccessibleName(cancel);
    }
}

void SessionForm::setBusy(bool busy) {
    m_submit->setEnabled(!busy);
    m_spinner->setVisible(busy);
}

void SessionForm::submit() {
    // Return in a field still reaches here while busy; the disabled submit button blocks a second
    // submission.
    if (!m_submit->isEnabled())
        return;
    // Both checks run before any early return, so both errors can show together; focus goes to the
    // process field first.
    const bool noProcess = m_process->text().trimmed().isEmpty();
    const bool badDate = !m_date->date().isValid();
    m_error->setVisible(noProcess);
    setStyleFlag(m_process, "invalid", noProcess);
    m_dateError->setVisible(badDate);
    setStyleFlag(m_date, "invalid", badDate);
    if (noProcess || badDate) {
        (noProcess ? static_cast<QWidget*>(m_process) : m_date)->setFocus();
        return;
    }
    NewSession fields;
    fields.process = cleanText(m_process->text(), kNameLimit);
    fields.employee = cleanText(m_employee->text(), kNameLimit);
    fields.coach = cleanText(m_coach->text(), kNameLimit);
    // The date is formatted again from the parsed value, so what is emitted is always yyyy-MM-dd.
    fields.date = cleanText(m_date->date().toString(kDateFormat), kDateLimit);
    Q_EMIT submitted(fields);
}

void SessionForm::keyPressEvent(QKeyEvent* event) {
    // Every host can close the form: with its own cancel button or, on the home screen, with "+ New".
    if (event->key() == Qt::Key_Escape) {
        Q_EMIT cancelled();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace taktora

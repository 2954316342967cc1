/*
 * Builds the privacy policy page from translation keys and adds a box whose button erases all
 * stored data. A click asks for confirmation, marks the page as deleting, and runs deleteAll() one
 * event-loop turn later. On failure the button comes back with an error line and a toast; on
 * success the shell goes home and restarts its interface. setDeleting() keeps the button text,
 * enabled state, error line and focus in step.
 */
#include "guidance/ui/privacy_page.h"

#include "app/dialogs.h"
#include "app/services.h"
#include "app/startup.h"
#include "guidance/data_erasure.h"
#include "recording/ui/session_style.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace taktora {

namespace {
constexpr int kSectionCount = 8;
constexpr int kSection2Items = 4;
} // namespace

PrivacyPage::PrivacyPage(ShellServices& services, QWidget* parent)
    : PrivacyPage(services, services.database(), parent) {}

PrivacyPage::PrivacyPage(ShellServices& services, Database& db, QWidget* parent)
    : LegalPage(services, QStringLiteral("privacyPage"), parent), m_db(db) {
    addTitle(QStringLiteral("privacy.title"));
    addDateLine(QStringLiteral("privacy.asOf"));
    // Sections use keys s1 to s8, and section 2 is followed by list items s2Item0 to s2Item3.
    for (int i = 1; i <= kSectionCount; ++i) {
        addSection(QStringLiteral("privacy.s%1").arg(i));
        if (i == 2)
            for (int item = 0; item < kSection2Items; ++item)
                addListItem(QStringLiteral("privacy.s2Item%1").arg(item));
    }

    auto* box = new QFrame(content());
    box->setObjectName(QStringLiteral("deleteAllBox"));
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(18, 14, 18, 18);
    boxLayout->setSpacing(8);
    column()->addSpacing(20);
    column()->addWidget(box);
    addHeading(QStringLiteral("privacy.deleteTitle"), boxLayout);
    addText(QStringLiteral("privacy.deleteText"), boxLayout);
    m_delete = new QPushButton(box);
    m_delete->setObjectName(QStringLiteral("deleteAllButton"));
    boxLayout->addSpacing(6);
    boxLayout->addWidget(m_delete, 0, Qt::AlignLeft);
    m_error = textLabel(box, "error");
    m_error->setObjectName(QStringLiteral("deleteAllError"));
    m_error->hide();
    boxLayout->addWidget(m_error);

    column()->addSpacing(16);
    addNote(QStringLiteral("privacy.disclaimer"));
    column()->addStretch(1);

    connect(m_delete, &QPushButton::clicked, this, &PrivacyPage::askToDelete);
    retranslateExtra();
}

void PrivacyPage::retranslateExtra() {
    // The button reads as deleting while work is pending, so a language change keeps that state.
    m_delete->setText(
        text(m_deleting ? QStringLiteral("privacy.deleting") : QStringLiteral("privacy.deleteButton")));
    m_delete->setAccessibleName(m_delete->text());
    m_error->setText(text(QStringLiteral("privacy.deleteError")));
    m_error->setAccessibleName(m_error->text());
}

void PrivacyPage::askToDelete() {
    // A second request while deleting does nothing.
    if (m_deleting)
        return;
    const dialogs::Confirmation question{
        text(QStringLiteral("privacy.deleteTitle")), text(QStringLiteral("privacy.confirmDelete")),
        text(QStringLiteral("privacy.deleteButton")), text(QStringLiteral("actions.cancel"))};
    dialogs::confirm(this, question, this, [this] {
        setDeleting(true);
        // One turn of the event loop first, so "Deleting…" is drawn before the work.
        QTimer::singleShot(0, this, &PrivacyPage::deleteAll);
    });
}

void PrivacyPage::deleteAll() {
    // Any error returned by eraseAllData re-enables the button and shows the error both on the
    // page and as a toast.
    if (const auto error = guidance::eraseAllData(m_db, services().preferences())) {
        setDeleting(false);
        m_error->show();
        services().toast(text(QStringLiteral("privacy.deleteError")), ToastKind::Error);
        return;
    }
    ShellServices& s = services();
    s.navigate(QStringLiteral("/"));
    // The restart starts as at program start: demo data seeded again, the tutorial shown.
    startup::decideTutorialAgain();
    s.restartInterface();
}

void PrivacyPage::setDeleting(bool deleting) {
    m_deleting = deleting;
    // A disabled button hands its focus to the next widget in the window,
    // which may be far away: keep it on the page, and give it back after a failure.
    if (deleting && m_delete->hasFocus())
        scrollArea()->setFocus(Qt::OtherFocusReason);
    m_delete->setEnabled(!deleting);
    // Starting hides an old error; ending puts focus back on the button if the page's scroll area
    // still holds it.
    if (deleting)
        m_error->hide();
    else if (scrollArea()->hasFocus())
        m_delete->setFocus(Qt::OtherFocusReason);
    // Refreshes the button text for the new state.
    retranslateExtra();
}

} // namespace taktora

/*
 * A focusable, clickable card for one session on the home screen: the process name cut to fit, a
 * details line, and rename and delete buttons. Renaming swaps the title label for a line edit. An
 * event filter on that edit turns Escape, Enter and loss of focus into `finishRename`, which
 * writes the name through `renameSession` and updates the card's own copy. Releasing the mouse
 * inside the card, or pressing Enter or Space, emits `openRequested` unless a rename is in
 * progress. The delete button only emits `deleteRequested` with the id. Texts are rebuilt on
 * language or domain changes, and icons on theme changes.
 */
#include "session/ui/session_card.h"

#include "i18n/catalog.h"
#include "app/icons.h"
#include "app/services.h"
#include "app/theme.h"
#include "recording/ui/session_style.h"
#include "store/database.h"
#include "store/error.h"
#include "store/session_ops.h"
#include "store/text_clean.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace taktora {

namespace {
const QString kNs = QStringLiteral("session");
} // namespace

SessionCard::SessionCard(ShellServices& services, Database& db, const Session& session, QWidget* parent)
    : QFrame(parent), m_services(services), m_db(db), m_session(session) {
    setObjectName(QStringLiteral("sessionCard"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);

    m_title = new QLabel(this);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setMinimumWidth(40);
    // The Ignored horizontal policy stops a long name from widening the card; the text is cut to
    // the width the label gets.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setTextRole(m_title, "cardTitle");
    m_rename = new QLineEdit(this);
    m_rename->hide();
    // The card filters the edit's keys and focus loss to end a rename.
    m_rename->installEventFilter(this);
    m_details = new QLabel(this);
    m_details->setTextFormat(Qt::PlainText);
    m_details->setWordWrap(true);
    setTextRole(m_details, "muted");

    m_renameButton = new QToolButton(this);
    m_deleteButton = new QToolButton(this);
    for (QToolButton* b : {m_renameButton, m_deleteButton}) {
        b->setObjectName(QStringLiteral("iconButton"));
        // The buttons show an arrow cursor, unlike the card's pointing hand, because clicking them
        // does not open the session.
        b->setCursor(Qt::ArrowCursor);
        b->setIconSize(QSize(18, 18));
    }
    connect(m_renameButton, &QToolButton::clicked, this, &SessionCard::startRename);
    connect(m_deleteButton, &QToolButton::clicked, this, [this] { Q_EMIT deleteRequested(m_session.id); });

    auto* texts = new QVBoxLayout();
    texts->setSpacing(4);
    texts->addWidget(m_title);
    texts->addWidget(m_rename);
    texts->addWidget(m_details);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 10, 12);
    layout->addLayout(texts, 1);
    layout->addWidget(m_renameButton, 0, Qt::AlignTop);
    layout->addWidget(m_deleteButton, 0, Qt::AlignTop);

    connect(&i18n::Catalog::instance(), &i18n::Catalog::languageChanged, this, [this] { showTexts(); });
    connect(&m_services.events(), &ShellEvents::domainChanged, this, [this] { showTexts(); });
    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, [this] { applyIcons(); });
    applyIcons();
    showTexts();
}

void SessionCard::setSession(const Session& session) {
    m_session = session;
    showTexts();
}

void SessionCard::showTexts() {
    const QVariantMap name{{QStringLiteral("name"), m_session.prozess}};
    const QFontMetrics fm(m_title->font());
    // At least 40 px is used so the text is cut sensibly before the layout has given the label a
    // width.
    m_title->setText(fm.elidedText(m_session.prozess, Qt::ElideRight, std::max(40, m_title->width())));
    m_title->setToolTip(m_session.prozess);
    setAccessibleName(m_session.prozess);

    QStringList details;
    // The date always comes first. Employee and coach are added only when non-empty, so with no
    // employee the line reads "<date> · <coach prefix text>".
    details << m_session.aufnahmedatum;
    if (!m_session.mitarbeiter.isEmpty())
        details << m_session.mitarbeiter;
    if (!m_session.coach.isEmpty())
        details << m_services.tr(QStringLiteral("card.coachPrefix"), {{QStringLiteral("name"), m_session.coach}}, kNs);
    m_details->setText(details.join(QStringLiteral(" · ")));
    setAccessibleDescription(m_details->text());

    const QString rename = m_services.tr(QStringLiteral("card.renameAriaLabel"), name, kNs);
    m_renameButton->setAccessibleName(rename);
    m_renameButton->setToolTip(rename);
    const QString remove = m_services.tr(QStringLiteral("card.deleteAriaLabel"), name, kNs);
    m_deleteButton->setAccessibleName(remove);
    m_deleteButton->setToolTip(remove);
    m_rename->setAccessibleName(m_services.tr(QStringLiteral("card.renameInputAriaLabel"), {}, kNs));
}

void SessionCard::applyIcons() {
    const ThemeColors& c = theme::colors();
    m_renameButton->setIcon(icons::icon(QStringLiteral("pencil"), c.textMuted, c.text));
    m_deleteButton->setIcon(icons::icon(QStringLiteral("trash"), c.textMuted, c.error));
}

void SessionCard::startRename() {
    m_rename->setText(m_session.prozess);
    m_title->hide();
    m_rename->show();
    m_rename->setFocus();
    m_rename->selectAll();
}

bool SessionCard::isRenaming() const { return m_rename->isVisible(); }

void SessionCard::finishRename(bool commit) {
    // Hiding the focused edit sends it a FocusOut, which the filter turns into another
    // `finishRename(true)`; `m_finishing` stops that nested call.
    if (m_finishing || !isRenaming())
        return;
    m_finishing = true;
    // The edit is hidden before the store is written, so the title is back even when the write
    // throws.
    const QString name = m_rename->text().trimmed();
    m_rename->hide();
    m_title->show();
    if (commit && !name.isEmpty() && name != m_session.prozess) {
        try {
            // The card's copy changes only when the store reports success, and it is cleaned with
            // `cleanText` and `kNameLimit` before it is shown.
            if (renameSession(m_db, m_session.id, name))
                m_session.prozess = cleanText(name, kNameLimit);
        } catch (const Error& e) {
            // A store error becomes a toast, and the card keeps showing the old name.
            m_services.toast(e.message(), ToastKind::Error);
        }
    }
    showTexts();
    m_finishing = false;
    // Focus returns to the card, so Enter or Space can open it again.
    setFocus();
}

bool SessionCard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_rename) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Escape) {
                finishRename(false);
                // Escape and Enter are consumed here; otherwise Enter would reach the card and
                // open the session.
                return true;
            }
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                finishRename(true);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Leaving the edit commits the name; the focus event is not consumed.
            finishRename(true);
        }
    }
    return QFrame::eventFilter(watched, event);
}

void SessionCard::mouseReleaseEvent(QMouseEvent* event) {
    // Only a release inside the card opens it, so pressing and then dragging out cancels the open.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && !isRenaming()) {
        Q_EMIT openRequested(m_session.id);
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void SessionCard::keyPressEvent(QKeyEvent* event) {
    if (!isRenaming() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                          event->key() == Qt::Key_Space)) {
        Q_EMIT openRequested(m_session.id);
        return;
    }
    QFrame::keyPressEvent(event);
}

void SessionCard::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    // The "focused" style flag lets the stylesheet draw the card's focus.
    setStyleFlag(this, "focused", true);
}

void SessionCard::focusOutEvent(QFocusEvent* event) {
    QFrame::focusOutEvent(event);
    setStyleFlag(this, "focused", false);
}

void SessionCard::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    const QFontMetrics fm(m_title->font());
    // The width changed, so the name is cut again from the full `prozess` and not from the earlier
    // shortened text.
    m_title->setText(fm.elidedText(m_session.prozess, Qt::ElideRight, std::max(40, m_title->width())));
}

} // namespace taktora

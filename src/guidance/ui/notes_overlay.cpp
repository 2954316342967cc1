/*
 * Places the bottom-left controls beside the page and runs the notes card behind them.
 * setLocation() takes the session from the route, and setPage() follows the page's coachingCard
 * property. Both end in showParts(), which picks what is visible, starts watching the session's
 * notes once the card shows, sizes the overlay and re-anchors it at the point given to placeAt().
 * Saves and deletes go through ShellServices::guard, and deletes reach the list only through the
 * live query's updated signal.
 */
#include "guidance/ui/notes_overlay.h"

#include "app/icons.h"
#include "app/services.h"
#include "app/theme.h"
#include "guidance/note_context.h"
#include "guidance/ui/notes_card.h"
#include "i18n/catalog.h"

#include <QDynamicPropertyChangeEvent>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace taktora {

namespace {
constexpr int kCardWidth = 340;
constexpr int kMargin = 16;
const char* const kCardProperty = "coachingCard";

QToolButton* roundButton(QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("roundButton"));
    b->setFixedSize(48, 48);
    b->setIconSize(QSize(22, 22));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}
} // namespace

// The database callback runs only inside guarded actions, so the database is first needed when
// notes are watched, saved or deleted.
NotesOverlay::NotesOverlay(ShellServices& services, std::function<Database&()> database, QWidget* parent)
    : QWidget(parent), m_services(services), m_database(std::move(database)) {
    setObjectName(QStringLiteral("notesOverlay"));
    m_help = roundButton(this);
    connect(m_help, &QToolButton::clicked, this, &NotesOverlay::helpRequested);
    m_open = roundButton(this);
    connect(m_open, &QToolButton::clicked, this, &NotesOverlay::openCard);
    m_card = new NotesCard(this);
    connect(m_card, &NotesCard::closeRequested, this, &NotesOverlay::closeCard);
    // The emitted text is ignored; saveNote() reads and cleans the draft itself.
    connect(m_card, &NotesCard::saveRequested, this, [this] { saveNote(); });
    connect(m_card, &NotesCard::deleteRequested, this,
            [this](Id id) { m_services.guard([&] { deleteSessionNote(m_database(), id); }); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_help, 0, Qt::AlignLeft | Qt::AlignBottom);
    layout->addWidget(m_open, 0, Qt::AlignLeft | Qt::AlignBottom);
    layout->addWidget(m_card);
    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, &NotesOverlay::retranslate);
    connect(&i18n::Catalog::instance(), &i18n::Catalog::languageChanged, this, &NotesOverlay::retranslate);
    retranslate();
    showParts();
}

NotesOverlay::~NotesOverlay() = default;

void NotesOverlay::setLocation(const QString& path, const QMap<QString, QString>& query) {
    m_path = path;
    const Id session = guidance::sessionOfLocation(path, query);
    m_card->clearDraft();
    if (session != m_sessionId) {
        m_sessionId = session;
        // Dropping the old query also drops its connection; watchNotes() makes a new one for the
        // new session when the card shows.
        m_notes.reset();
        m_card->setNotes({});
    }
    showParts();
}

void NotesOverlay::setPage(QWidget* page) {
    // m_page is a QPointer, so a deleted page reads as null here.
    if (m_page)
        m_page->removeEventFilter(this);
    m_page = page;
    if (m_page)
        m_page->installEventFilter(this);
    showParts();
}

int NotesOverlay::coachingCard() const {
    if (!m_page || !guidance::isCoachingPage(m_path))
        return 0;
    // A missing property reads as 0; an empty result from guidance::coachingCard also gives 0,
    // meaning no card.
    return guidance::coachingCard(m_page->property(kCardProperty).toInt()).value_or(0);
}

QString NotesOverlay::shownLabel() const {
    const QString label = guidance::pageLabel(m_path);
    if (!guidance::isCoachingPage(m_path))
        return label;
    const int card = coachingCard();
    const QString nr = card > 0 ? QString::number(card) : QStringLiteral("?");
    return label + QStringLiteral(" — ") +
           i18n::tr(QStringLiteral("notes.card"), {{QStringLiteral("nr"), nr}});
}

void NotesOverlay::openCard() {
    m_cardOpen = true;
    showParts();
    m_card->editor()->setFocus(Qt::OtherFocusReason);
}

void NotesOverlay::closeCard() {
    m_cardOpen = false;
    // showParts() shows the open button again before it takes focus.
    showParts();
    m_open->setFocus(Qt::OtherFocusReason);
}

void NotesOverlay::watchNotes() {
    if (m_notes || m_sessionId == 0)
        return;
    // On failure nothing is connected, and while m_notes stays empty a later call tries again.
    if (!m_services.guard([&] { m_notes = watchSessionNotes(m_database(), m_sessionId); }))
        return;
    connect(m_notes.get(), &LiveQueryBase::updated, this, [this] {
        m_card->setNotes(m_notes->result());
        showParts();
    });
    m_card->setNotes(m_notes->result());
}

bool NotesOverlay::saveNote() {
    const QString text = cleanNoteText(m_card->draft());
    if (m_sessionId == 0 || text.isEmpty())
        return false;
    const int card = coachingCard();
    const bool stored = m_services.guard([&] {
        // The stored label has no card suffix; the card number is stored separately, or none when
        // it is 0.
        addSessionNote(m_database(), m_sessionId, guidance::pageLabel(m_path),
                       card > 0 ? std::optional<int>(card) : std::nullopt, text);
    });
    // On failure the draft stays in the field.
    if (!stored)
        return false;
    m_card->clearDraft();
    m_card->showSaved();
    return true;
}

void NotesOverlay::showParts() {
    // Home shows the help button, a session route shows the notes button or the open card, and any
    // other route shows nothing.
    const bool home = m_path == QLatin1String("/");
    const bool session = !home && m_sessionId != 0;
    m_help->setVisible(home);
    m_open->setVisible(session && !m_cardOpen);
    m_card->setVisible(session && m_cardOpen);
    // isVisibleTo(this) ignores whether the overlay itself is shown, so this check holds before
    // the setVisible call below.
    if (m_card->isVisibleTo(this)) {
        watchNotes();
        m_card->setPageLabel(shownLabel());
    }
    setVisible(home || session);
    // The width is 340 or the parent width less two margins, whichever is smaller, but at least
    // 200: a 300-wide parent gives 268, and a 200-wide one gives 200.
    const int width =
        parentWidget() ? std::min(kCardWidth, parentWidget()->width() - 2 * kMargin) : kCardWidth;
    m_card->setFixedWidth(std::max(200, width));
    adjustSize();
    placeAt(m_bottomLeft);
}

void NotesOverlay::placeAt(const QPoint& bottomLeft) {
    m_bottomLeft = bottomLeft;
    // Moving up by the height puts the bottom edge on the point, so placing again after adjustSize
    // keeps the corner fixed.
    move(bottomLeft.x(), bottomLeft.y() - height());
    raise();
}

void NotesOverlay::retranslate() {
    const ThemeColors& c = theme::colors();
    m_help->setIcon(icons::icon(QStringLiteral("help"), c.accentText, {}, 22));
    m_help->setAccessibleName(i18n::tr(QStringLiteral("notes.helpLabel")));
    m_help->setToolTip(m_help->accessibleName());
    m_open->setIcon(icons::icon(QStringLiteral("pencil"), c.accentText, {}, 22));
    m_open->setAccessibleName(i18n::tr(QStringLiteral("notes.open")));
    m_open->setToolTip(m_open->accessibleName());
    m_card->retranslate();
    if (m_card->isVisibleTo(this))
        m_card->setPageLabel(shownLabel());
}

bool NotesOverlay::eventFilter(QObject* watched, QEvent* event) {
    // Only a change of the page's coachingCard property while the card shows relabels the card;
    // every event still goes on to the base filter.
    if (watched == m_page && event->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == kCardProperty &&
        m_card->isVisibleTo(this))
        m_card->setPageLabel(shownLabel());
    return QWidget::eventFilter(watched, event);
}

} // namespace taktora

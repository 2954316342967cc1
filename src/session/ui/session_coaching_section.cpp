/*
 * Shows a session's coaching panel with a heading and a start button that leads to this session's
 * coaching page. Below these it shows one clickable entry per reflection, or a muted notice when
 * there are none. setData stores whether the current recording has times, which enables the start
 * button, along with the reflection list. showEntries rebuilds the entry buttons from that list,
 * and retranslate repeats the steps that set texts when the language changes.
 */
#include "session/ui/session_coaching_section.h"

#include "app/services.h"
#include "recording/ui/session_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace taktora {

namespace {
const QString kNs = QStringLiteral("session");
constexpr int kLineLimit = 70;
} // namespace

SessionCoachingSection::SessionCoachingSection(ShellServices& services, Id sessionId, QWidget* parent)
    : QWidget(parent), m_services(services), m_tr(services, kNs), m_sessionId(sessionId) {
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("sessionPanel"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    m_heading = new QLabel(frame);
    m_heading->setTextFormat(Qt::PlainText);
    setTextRole(m_heading, "cardTitle");
    m_start = new QPushButton(frame);
    m_start->setProperty("primary", true);
    connect(m_start, &QPushButton::clicked, this, [this] {
        m_services.haptic(Haptic::Light);
        m_services.navigate(coachingAddress());
    });
    auto* head = new QHBoxLayout();
    head->addWidget(m_heading, 1);
    head->addWidget(m_start);

    m_none = new QLabel(frame);
    m_none->setTextFormat(Qt::PlainText);
    m_none->setWordWrap(true);
    setTextRole(m_none, "muted");
    m_list = new QVBoxLayout();
    m_list->setSpacing(8);

    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(16, 14, 16, 16);
    layout->setSpacing(12);
    layout->addLayout(head);
    layout->addLayout(m_list);
    layout->addWidget(m_none);
    retranslate();
}

QString SessionCoachingSection::coachingAddress() const {
    // A session id of 42 gives "/coaching?sessionId=42"; the start button and every entry lead
    // there.
    return QStringLiteral("/coaching?sessionId=%1").arg(m_sessionId);
}

QString SessionCoachingSection::entryLine(const QString& label, const QString& text) {
    // section() returns the text before the first line break, or all of it when there is none. For
    // example, "Target: " with "Quicker changeover\nthen more" gives "Target: Quicker changeover".
    const QString firstLine = text.section(QLatin1Char('\n'), 0, 0);
    return label + firstLine.left(kLineLimit);
}

void SessionCoachingSection::setData(bool hasCurrentTimes, const ReflectionList& reflections) {
    m_hasTimes = hasCurrentTimes;
    // The button's state and tooltip are updated on every call, even when the entries stay as they
    // are.
    m_start->setEnabled(m_hasTimes);
    m_start->setToolTip(m_hasTimes ? QString() : m_tr("detail.recordCycleFirst"));
    // Every tap refreshes the page; the entries are rebuilt only when they changed
    // (a written reflection is a new record).
    if (m_built && reflections == m_reflections)
        return;
    m_reflections = reflections;
    showEntries();
}

void SessionCoachingSection::retranslate() {
    m_heading->setText(m_tr("detail.coaching"));
    m_start->setText(m_tr("detail.startCoaching"));
    m_start->setAccessibleName(m_start->text());
    m_start->setToolTip(m_hasTimes ? QString() : m_tr("detail.recordCycleFirst"));
    m_none->setText(m_tr("detail.noCoaching"));
    // Rebuilds unconditionally because the entry labels come from the translations. Its first run
    // from the constructor sets m_built, so a later setData with an equal list, empty included,
    // builds nothing.
    showEntries();
}

void SessionCoachingSection::showEntries() {
    // deleteLater removes the old buttons once control returns to the event loop.
    for (QPushButton* entry : m_entries)
        entry->deleteLater();
    m_entries.clear();
    const QString target = m_tr("detail.targetLabel");
    const QString experiment = m_tr("detail.experimentLabel");
    for (const ReflectionPtr& reflection : m_reflections) {
        const Reflection& r = *reflection;
        // The date is always the first line; target and experiment are added only when they hold
        // more than whitespace.
        QStringList lines{r.date};
        if (!r.targetState.trimmed().isEmpty())
            lines << entryLine(target, r.targetState);
        if (!r.nextExperiment.trimmed().isEmpty())
            lines << entryLine(experiment, r.nextExperiment);
        // A push button shows its text as plain text.
        auto* entry = new QPushButton(lines.join(QLatin1Char('\n')), this);
        entry->setObjectName(QStringLiteral("reflectionEntry"));
        // The same lines joined by commas give screen readers one line instead of separate ones.
        entry->setAccessibleName(lines.join(QStringLiteral(", ")));
        entry->setCursor(Qt::PointingHandCursor);
        connect(entry, &QPushButton::clicked, this, [this] { m_services.navigate(coachingAddress()); });
        m_list->addWidget(entry);
        m_entries.push_back(entry);
    }
    m_none->setVisible(m_reflections.empty());
    m_built = true;
}

} // namespace taktora

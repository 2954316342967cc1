/*
 * Builds a titled card with six heading/body label pairs and a start button whose click is
 * forwarded as started. retranslate fills every text from the "coaching" catalog; the constructor
 * calls it once at the end, so the labels are never left empty.
 */
#include "coaching/ui/intro_view.h"

#include "app/services.h"
#include "recording/ui/session_style.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace taktora {

namespace {
// Each name gives "intro.<name>" for the heading and "intro.<name>Body" for the body, for example
// "intro.whatFor" and "intro.whatForBody". retranslate indexes this array by section position, so
// it must keep one entry for each of the six sections.
const char* const kSections[] = {"whatFor",  "howDetailed",   "whatBenefit",
                                 "patience", "bestPractices", "targetFirst"};
} // namespace

IntroView::IntroView(ShellServices& services, QWidget* parent) : QFrame(parent), m_services(services) {
    setObjectName(QStringLiteral("coachingCard"));
    m_title = textLabel(this, "title");
    m_subtitle = textLabel(this, "muted");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 22);
    layout->setSpacing(6);
    layout->addWidget(m_title);
    layout->addWidget(m_subtitle);
    layout->addSpacing(10);
    for (int i = 0; i < 6; ++i) {
        QLabel* heading = textLabel(this, "heading");
        QLabel* body = textLabel(this, "body");
        layout->addWidget(heading);
        layout->addWidget(body);
        layout->addSpacing(8);
        m_sections.emplace_back(heading, body);
    }
    m_start = new QPushButton(this);
    m_start->setObjectName(QStringLiteral("introStart"));
    m_start->setProperty("primary", true);
    connect(m_start, &QPushButton::clicked, this, &IntroView::started);
    layout->addWidget(m_start, 0, Qt::AlignRight);
    retranslate();
}

void IntroView::retranslate() {
    const Texts tr(m_services, QStringLiteral("coaching"));
    m_title->setText(tr("intro.title"));
    m_subtitle->setText(tr("intro.subtitle"));
    for (size_t i = 0; i < m_sections.size(); ++i) {
        const QString key = QStringLiteral("intro.") + QLatin1String(kSections[i]);
        m_sections[i].first->setText(tr(key));
        m_sections[i].second->setText(tr(key + QStringLiteral("Body")));
    }
    m_start->setText(tr("intro.start"));
    // Copied after setText so the accessible name follows the current language.
    m_start->setAccessibleName(m_start->text());
}

} // namespace taktora

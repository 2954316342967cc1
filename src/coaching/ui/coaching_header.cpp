/*
 * Builds the coaching page's header: a title and subtitle, a row of three checkable mode buttons
 * followed by the rhetoric box, the new-coaching button, and a banner for the linked recording
 * that starts hidden. The widget keeps no mode of its own. User actions leave as signals, and the
 * owner pushes the resulting state back through showState and showSession. retranslate fills every
 * text and runs once at the end of construction, so all labels have text before the header is
 * first shown.
 */
#include "coaching/ui/coaching_header.h"

#include "app/flow_layout.h"
#include "app/services.h"
#include "recording/ui/session_style.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace taktora {

using coaching::CoachingMode;

CoachingHeader::CoachingHeader(ShellServices& services, QWidget* parent)
    : QWidget(parent), m_services(services) {
    m_title = textLabel(this, "title");
    m_subtitle = textLabel(this, "muted");

    m_modeBar = new QWidget(this);
    m_modeBar->setObjectName(QStringLiteral("modeSwitch"));
    auto* modes = new FlowLayout(m_modeBar, 6, 6);
    // Not a button group: each mode is its own stop for Tab.
    for (CoachingMode mode : {CoachingMode::Single, CoachingMode::Live, CoachingMode::Table}) {
        auto* b = new QPushButton(m_modeBar);
        b->setObjectName(QStringLiteral("modeButton"));
        b->setCheckable(true);
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &QPushButton::clicked, this, [this, b, mode] {
            b->setChecked(true); // the mode shown stays chosen when pressed again
            // The signal is emitted on every press, including a press on the mode already shown.
            Q_EMIT modeChosen(mode);
        });
        modes->addWidget(b);
        // Each button is stored at its mode's enum value; modeButton, showState and retranslate
        // all index m_modes this way.
        m_modes[size_t(mode)] = b;
    }
    // Shares the mode bar's layout with the mode buttons; showState shows it only in live mode.
    m_rhetoric = new QCheckBox(m_modeBar);
    connect(m_rhetoric, &QCheckBox::toggled, this, &CoachingHeader::rhetoricToggled);
    modes->addWidget(m_rhetoric);
    m_new = new QPushButton(this);
    m_new->setObjectName(QStringLiteral("newCoaching"));
    m_new->setProperty("primary", true);
    connect(m_new, &QPushButton::clicked, this, &CoachingHeader::newRequested);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(m_modeBar, 1);
    bar->addWidget(m_new, 0, Qt::AlignTop);

    auto* bannerFrame = new QFrame(this);
    bannerFrame->setObjectName(QStringLiteral("targetBanner"));
    m_banner = bannerFrame;
    m_bannerTitle = textLabel(m_banner, "muted");
    m_process = textLabel(m_banner, "heading");
    m_details = textLabel(m_banner, "muted");
    m_link = new QToolButton(m_banner);
    m_link->setObjectName(QStringLiteral("linkButton"));
    m_link->setCursor(Qt::PointingHandCursor);
    connect(m_link, &QToolButton::clicked, this, &CoachingHeader::sessionLinkPressed);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_bannerTitle);
    texts->addWidget(m_process);
    texts->addWidget(m_details);
    auto* bannerLayout = new QHBoxLayout(m_banner);
    bannerLayout->setContentsMargins(14, 10, 14, 10);
    bannerLayout->addLayout(texts, 1);
    bannerLayout->addWidget(m_link, 0, Qt::AlignVCenter);
    // Stays hidden until showSession receives a recording.
    m_banner->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_title);
    layout->addWidget(m_subtitle);
    layout->addSpacing(8);
    layout->addLayout(bar);
    layout->addSpacing(4);
    layout->addWidget(m_banner);
    retranslate();
}

void CoachingHeader::showState(CoachingMode mode, bool formShown, bool rhetoricHelp) {
    // The buttons are not grouped, so this loop checks only the button at the mode's index and
    // unchecks the other two.
    for (size_t i = 0; i < m_modes.size(); ++i)
        m_modes[i]->setChecked(i == size_t(mode));
    m_rhetoric->setVisible(mode == CoachingMode::Live);
    {
        // Blocked so that pushing state in does not emit rhetoricToggled back to the receivers.
        QSignalBlocker block(m_rhetoric);
        m_rhetoric->setChecked(rhetoricHelp);
    }
    // The new-coaching button is hidden while the form is shown and in live mode.
    m_new->setVisible(!formShown && mode != CoachingMode::Live);
}

void CoachingHeader::showSession(const std::optional<Session>& session) {
    m_banner->setVisible(session.has_value());
    if (!session)
        return;
    m_process->setText(session->prozess);
    // The details start with aufnahmedatum, followed by " · " and mitarbeiter when that is not
    // empty; otherwise the date stands alone.
    QString details = session->aufnahmedatum;
    if (!session->mitarbeiter.isEmpty())
        details += QStringLiteral(" · ") + session->mitarbeiter;
    m_details->setText(details);
}

void CoachingHeader::setNarrow(bool narrow) {
    // Relies on the banner's layout being the QHBoxLayout set in the constructor. Narrow widths
    // stack the banner's texts above the link, wide widths set them side by side.
    static_cast<QBoxLayout*>(m_banner->layout())
        ->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

void CoachingHeader::retranslate() {
    const Texts tr(m_services, QStringLiteral("coaching"));
    m_title->setText(tr("page.title"));
    m_subtitle->setText(tr("page.subtitle"));
    // The keys are read by button index, so their order must match the index at which each mode's
    // button was stored.
    const char* keys[] = {"page.modeSingle", "page.modeLive", "page.modeTable"};
    for (size_t i = 0; i < m_modes.size(); ++i) {
        m_modes[i]->setText(tr(keys[i]));
        m_modes[i]->setAccessibleName(m_modes[i]->text());
        m_modes[i]->setAccessibleDescription(tr("page.modeSwitch"));
    }
    m_rhetoric->setText(tr("page.rhetoricHelp"));
    m_rhetoric->setAccessibleName(m_rhetoric->text());
    m_new->setText(tr("page.newCoaching"));
    m_new->setAccessibleName(m_new->text());
    m_bannerTitle->setText(tr("page.coachingForSession"));
    m_link->setText(tr("page.goToSession"));
    m_link->setAccessibleName(m_link->text());
}

} // namespace taktora

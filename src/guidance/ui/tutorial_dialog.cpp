/*
 * Shows the tutorial as a panel of slides over its host. The panel holds a header with the
 * position and a close button, the slide's icon, title and body, a two-button domain picker, an
 * illustration, optional detail and disclaimer lines, one dot per slide, a finish area with the
 * "don't show again" box, and Back, Next and Done buttons. retranslate pulls the slide list and
 * all wording for the current domain, then calls fillSlide. showSlide clamps the index and also
 * ends in fillSlide, the one place that writes a slide into the widgets. Choosing a domain stores
 * it through the shell services, whose domainChanged signal re-runs retranslate, and done reports
 * through closedWith whether the box was ticked on an accepted close.
 */
#include "guidance/ui/tutorial_dialog.h"

#include "app/icons.h"
#include "app/services.h"
#include "app/theme.h"
#include "guidance/ui/tutorial_illustration.h"
#include "recording/ui/session_style.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace taktora {

using guidance::Illustration;
using guidance::kSlideCount;

namespace {
constexpr int kPanelWidth = 560;
constexpr int kIconSize = 36;
} // namespace

TutorialDialog::TutorialDialog(ShellServices& services, QWidget* host)
    : BackdropDialog(host, kPanelWidth), m_services(services) {
    setObjectName(QStringLiteral("tutorialDialog"));
    QWidget* box = content();

    m_heading = textLabel(box, "heading", false);
    m_position = textLabel(box, "muted", false);
    m_position->setObjectName(QStringLiteral("tutorialPosition"));
    m_close = new QToolButton(box);
    m_close->setObjectName(QStringLiteral("headerButton"));
    m_close->setIconSize(QSize(18, 18));
    m_close->setFocusPolicy(Qt::StrongFocus);
    connect(m_close, &QToolButton::clicked, this, &QDialog::reject);
    auto* top = new QHBoxLayout;
    top->addWidget(m_heading, 1);
    top->addWidget(m_position);
    top->addWidget(m_close);

    m_icon = new QLabel(box);
    m_icon->setObjectName(QStringLiteral("tutorialIcon"));
    m_icon->setFixedSize(kIconSize + 24, kIconSize + 24);
    m_icon->setAlignment(Qt::AlignCenter);
    m_title = textLabel(box, "title");
    m_title->setAlignment(Qt::AlignHCenter);
    m_title->setObjectName(QStringLiteral("tutorialTitle"));
    m_body = textLabel(box, nullptr);
    m_body->setAlignment(Qt::AlignHCenter);

    m_domains = new QWidget(box);
    auto* domainLayout = new QVBoxLayout(m_domains);
    domainLayout->setContentsMargins(0, 0, 0, 0);
    domainLayout->setSpacing(8);
    // Button 0 stands for production and button 1 for administration. chooseDomain(i == 1), the
    // texts in retranslate and the icons in refreshIcons all rely on this index order.
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(m_domains);
        b->setObjectName(QStringLiteral("tutorialDomain"));
        b->setCheckable(true);
        b->setIconSize(QSize(24, 24));
        connect(b, &QPushButton::clicked, this, [this, i] { chooseDomain(i == 1); });
        domainLayout->addWidget(b);
        m_domainButtons[i] = b;
    }

    m_illustration = new TutorialIllustration(box);
    m_detail = textLabel(box, nullptr);
    m_detail->setObjectName(QStringLiteral("tutorialDetail"));
    m_detail->setAlignment(Qt::AlignHCenter);
    m_disclaimer = textLabel(box, "hint");
    m_disclaimer->setAlignment(Qt::AlignHCenter);

    auto* dots = new QHBoxLayout;
    dots->setSpacing(6);
    dots->addStretch(1);
    // One checkable dot per slide. Clicking one jumps straight to that slide through showSlide,
    // and fillSlide keeps only the current dot checked.
    for (int i = 0; i < kSlideCount; ++i) {
        auto* dot = new QPushButton(box);
        dot->setObjectName(QStringLiteral("helpDot"));
        dot->setCheckable(true);
        dot->setFixedSize(14, 14);
        connect(dot, &QPushButton::clicked, this, [this, i] { showSlide(i); });
        dots->addWidget(dot);
        m_dots.push_back(dot);
    }
    dots->addStretch(1);

    m_finish = new QWidget(box);
    m_dontShow = new QCheckBox(m_finish);
    m_dontShow->setObjectName(QStringLiteral("tutorialDontShow"));
    m_hint = textLabel(m_finish, "hint");
    auto* finishLayout = new QVBoxLayout(m_finish);
    finishLayout->setContentsMargins(0, 0, 0, 0);
    finishLayout->setSpacing(4);
    finishLayout->addWidget(m_dontShow);
    finishLayout->addWidget(m_hint);

    m_back = new QPushButton(box);
    m_back->setObjectName(QStringLiteral("tutorialBack"));
    m_next = new QPushButton(box);
    m_next->setObjectName(QStringLiteral("tutorialNext"));
    m_next->setProperty("primary", true);
    m_done = new QPushButton(box);
    m_done->setObjectName(QStringLiteral("tutorialDone"));
    m_done->setProperty("primary", true);
    // Back and Next pass an index one off the current slide; showSlide clamps it, so no bounds
    // check is needed here.
    connect(m_back, &QPushButton::clicked, this, [this] { showSlide(m_current - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { showSlide(m_current + 1); });
    // Done is the only button that accepts; the close button rejects, so done() reports false for
    // it.
    connect(m_done, &QPushButton::clicked, this, &QDialog::accept);
    auto* nav = new QHBoxLayout;
    nav->addWidget(m_back);
    nav->addStretch(1);
    nav->addWidget(m_next);
    nav->addWidget(m_done);

    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(22, 16, 16, 18);
    layout->setSpacing(12);
    layout->addLayout(top);
    layout->addWidget(m_icon, 0, Qt::AlignHCenter);
    layout->addWidget(m_title);
    layout->addWidget(m_body);
    layout->addWidget(m_domains);
    layout->addWidget(m_illustration);
    layout->addWidget(m_detail);
    layout->addWidget(m_disclaimer);
    layout->addLayout(dots);
    layout->addWidget(m_finish);
    layout->addLayout(nav);

    // Shortcuts, because a focused button would take the arrow keys to move the focus.
    auto* left = new QShortcut(QKeySequence(Qt::Key_Left), this);
    // Left on slide 0 asks for index -1, which showSlide clamps back to 0.
    connect(left, &QShortcut::activated, this, [this] { showSlide(m_current - 1); });
    auto* right = new QShortcut(QKeySequence(Qt::Key_Right), this);
    connect(right, &QShortcut::activated, this, [this] {
        // A domain must be chosen to leave the first slide.
        if (m_current > 0)
            showSlide(m_current + 1);
    });
    // A domain change re-reads the slides and all wording, since both depend on isAdmin().
    connect(&services.events(), &ShellEvents::domainChanged, this, &TutorialDialog::retranslate);
    // Icons are tinted from the theme colours, so a theme change recolours them without rebuilding
    // any text.
    connect(&theme::Notifier::instance(), &theme::Notifier::changed, this, &TutorialDialog::refreshIcons);
    // retranslate must run before any slide is shown: it fills m_slides, which fillSlide indexes.
    // It already fills slide 0, and showSlide(0) then sets that index explicitly.
    retranslate();
    showSlide(0);
}

void TutorialDialog::retranslate() {
    const bool admin = m_services.isAdmin();
    // Reads an onboarding text in the current domain's wording; values fill placeholders such as
    // the slide number below.
    auto t = [admin](const char* key, const QVariantMap& values = {}) {
        return guidance::onboardingText(QLatin1String(key), admin, values);
    };
    m_slides = guidance::tutorialSlides(admin);
    m_heading->setText(t("title"));
    setWindowTitle(m_heading->text());
    setAccessibleName(m_heading->text());
    m_close->setAccessibleName(t("close"));
    m_close->setToolTip(m_close->accessibleName());
    m_back->setText(t("back"));
    m_next->setText(t("next"));
    m_done->setText(t("done"));
    m_dontShow->setText(t("dontShowAgain"));
    m_hint->setText(t("hint"));
    // Accessible names copy the visible captions, so they follow each language or domain change.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{m_back, m_next, m_done, m_dontShow})
        b->setAccessibleName(b->text());
    const char* names[] = {"domains.production", "domains.administration"};
    const char* hints[] = {"domains.productionHint", "domains.administrationHint"};
    for (int i = 0; i < 2; ++i) {
        // A button reads "&" as a mnemonic mark.
        QString text = t(names[i]) + QLatin1Char('\n') + t(hints[i]);
        // Each button shows the name on one line and the hint on the next. A name such as "R&D"
        // becomes "R&&D" and shows as "R&D", with no letter underlined.
        m_domainButtons[i]->setText(text.replace(QLatin1Char('&'), QStringLiteral("&&")));
        m_domainButtons[i]->setAccessibleName(t(names[i]));
        m_domainButtons[i]->setAccessibleDescription(t(hints[i]));
        // Checks the button of the current domain: with admin true only button 1 is checked, with
        // admin false only button 0.
        m_domainButtons[i]->setChecked((i == 1) == admin);
    }
    for (int i = 0; i < kSlideCount; ++i) {
        // The dot at index 0 gets the "slide" text with nr 1, and so on, so the names count from
        // one.
        m_dots[i]->setAccessibleName(t("slide", {{QStringLiteral("nr"), i + 1}}));
        m_dots[i]->setToolTip(m_dots[i]->accessibleName());
    }
    fillSlide();
}

void TutorialDialog::showSlide(int index) {
    // Any index is clamped into 0..kSlideCount-1: -1 becomes 0, and kSlideCount becomes the last
    // slide.
    m_current = qBound(0, index, kSlideCount - 1);
    fillSlide();
}

void TutorialDialog::fillSlide() {
    // Needs m_slides to hold an entry at m_current, which retranslate provides before the first
    // call.
    const guidance::TutorialSlide& s = m_slides[m_current];
    // The position is 1-based: m_current 2 gives "3/" followed by kSlideCount.
    const QString position = QStringLiteral("%1/%2").arg(m_current + 1).arg(kSlideCount);
    m_position->setText(position);
    // The spoken name joins the "slide" text for that number with the same position in
    // parentheses.
    m_position->setAccessibleName(
        guidance::onboardingText(QStringLiteral("slide"), false, {{QStringLiteral("nr"), m_current + 1}}) +
        QStringLiteral(" (") + position + QLatin1Char(')'));
    m_title->setText(s.title);
    m_body->setText(s.body);
    // The domain buttons appear only on the slide whose illustration kind is the domain picker.
    m_domains->setVisible(s.illustration == Illustration::DomainPicker);
    // The illustration hides itself for kinds without texts, the domain picker among them.
    m_illustration->setKind(s.illustration, m_services.isAdmin());
    m_detail->setText(s.detail);
    // Detail and disclaimer take no space when the slide leaves them empty.
    m_detail->setVisible(!s.detail.isEmpty());
    m_disclaimer->setText(s.disclaimer);
    m_disclaimer->setVisible(!s.disclaimer.isEmpty());
    for (int i = 0; i < kSlideCount; ++i)
        m_dots[i]->setChecked(i == m_current);
    const bool last = m_current == kSlideCount - 1;
    // Back hides on the first slide. On the last slide, Next gives way to Done and the finish area
    // with the checkbox.
    m_back->setVisible(m_current > 0);
    // The first slide moves on only by choosing a domain.
    m_next->setVisible(m_current > 0 && !last);
    m_done->setVisible(last);
    m_finish->setVisible(last);
    // Icons are refreshed per slide because the large icon comes from the current slide.
    refreshIcons();
    // Runs last, after every visibility change for this slide.
    placePanel();
}

void TutorialDialog::chooseDomain(bool admin) {
    // setDomain may emit domainChanged, which runs retranslate and rebuilds the slides for the new
    // domain before showSlide below.
    m_services.setDomain(admin ? WorkDomain::Administration : WorkDomain::Production);
    // Setting the same domain announces nothing: mark the choice here too.
    for (int i = 0; i < 2; ++i)
        m_domainButtons[i]->setChecked((i == 1) == admin);
    // Besides the dots, this is the only way forward from the first slide, since Next is hidden
    // there and the Right key is ignored.
    showSlide(1);
}

void TutorialDialog::refreshIcons() {
    const ThemeColors& c = theme::colors();
    // The slide icon is skipped while m_slides is empty, because it is indexed by m_current.
    if (!m_slides.empty())
        m_icon->setPixmap(icons::pixmap(m_slides[m_current].icon, c.accent, kIconSize, devicePixelRatioF()));
    m_close->setIcon(icons::icon(QStringLiteral("close"), c.textMuted, {}, 18));
    // Icon order follows the button index: production first, administration second.
    m_domainButtons[0]->setIcon(icons::icon(QStringLiteral("production"), c.text, c.accentSoftText, 24));
    m_domainButtons[1]->setIcon(icons::icon(QStringLiteral("administration"), c.text, c.accentSoftText, 24));
}

void TutorialDialog::done(int result) {
    // The flag is computed before the base class finishes the dialog. A rejected close always
    // gives false, even with the box ticked.
    const bool dontShowAgain = result == QDialog::Accepted && m_dontShow->isChecked();
    BackdropDialog::done(result);
    // Listeners hear of the closing only after the base class has finished the dialog.
    Q_EMIT closedWith(dontShowAgain);
}

} // namespace taktora

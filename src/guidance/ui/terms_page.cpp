/*
 * Builds the terms-of-service page from catalog keys: a title, a date line, and thirteen sections.
 * Section 7 is followed by three subheaded parts, and section 8 by a link button to the privacy
 * page. A stretch at the end keeps the content at the top. The link's caption is set in
 * retranslateExtra, which the constructor calls once itself.
 */
#include "guidance/ui/terms_page.h"

#include "app/services.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace taktora {

namespace {
constexpr int kSectionCount = 13;
constexpr int kSection7Parts = 3;
} // namespace

TermsPage::TermsPage(ShellServices& services, QWidget* parent)
    : LegalPage(services, QStringLiteral("termsPage"), parent) {
    addTitle(QStringLiteral("terms.title"));
    addDateLine(QStringLiteral("terms.asOf"));
    for (int i = 1; i <= kSectionCount; ++i) {
        addSection(QStringLiteral("terms.s%1").arg(i));
        if (i == 7)
            for (int sub = 1; sub <= kSection7Parts; ++sub) {
                addSubheading(QStringLiteral("terms.s7Sub%1").arg(sub));
                addText(QStringLiteral("terms.s7Sub%1Text").arg(sub));
            }
        // The link is created inside the loop so it sits directly under section 8's text.
        // retranslateExtra dereferences it, so it must exist before the constructor's call to it.
        if (i == 8) {
            m_privacyLink = new QToolButton(content());
            m_privacyLink->setObjectName(QStringLiteral("linkButton"));
            m_privacyLink->setCursor(Qt::PointingHandCursor);
            column()->addWidget(m_privacyLink, 0, Qt::AlignLeft);
            connect(m_privacyLink, &QToolButton::clicked, this,
                    [this] { this->services().navigate(QStringLiteral("/privacy")); });
        }
    }
    column()->addStretch(1);
    retranslateExtra();
}

void TermsPage::retranslateExtra() {
    m_privacyLink->setText(text(QStringLiteral("terms.s8Link")) + QStringLiteral(" →"));
    m_privacyLink->setAccessibleName(text(QStringLiteral("terms.s8Link")));
}

} // namespace taktora

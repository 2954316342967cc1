#pragma once
#include "guidance/ui/legal_page.h"

class QToolButton;

namespace taktora {

// The terms of service; section 8 links to the privacy policy.
class TermsPage : public LegalPage {
    Q_OBJECT
public:
    explicit TermsPage(ShellServices& services, QWidget* parent = nullptr);

private:
    void retranslateExtra() override;

    QToolButton* m_privacyLink = nullptr;
};

} // namespace taktora

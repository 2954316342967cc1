#pragma once
#include "guidance/ui/legal_page.h"

class QLabel;
class QPushButton;

namespace taktora {

class Database;

// The privacy policy, with the one button that erases everything stored.
class PrivacyPage : public LegalPage {
    Q_OBJECT
public:
    PrivacyPage(ShellServices& services, QWidget* parent = nullptr);
    PrivacyPage(ShellServices& services, Database& db, QWidget* parent = nullptr);

private:
    void retranslateExtra() override;
    void askToDelete();
    void deleteAll();
    void setDeleting(bool deleting);

    Database& m_db;
    QPushButton* m_delete = nullptr;
    QLabel* m_error = nullptr;
    bool m_deleting = false;
};

} // namespace taktora

#pragma once
#include "analysis/dashboard_layout.h"
#include "analysis/ui/section_content.h"

#include <QHash>
#include <QString>

class QButtonGroup;
class QLabel;
class QToolButton;
class QVBoxLayout;

namespace taktora {
class ShellServices;
}

namespace taktora::analysis {

class ChipButton;
class MethodDetail;
struct Method;

// The methods library on the analysis page: category chips, one collapsible
// row per method (at most one open) and an add button that puts the method's
// checklist on the dashboard. Nineteen fixed rows, so each is a few widgets:
// a toggle and an add button that Tab reaches, and the one detail widget
// under the open row.
class MethodsSection : public SectionContent {
    Q_OBJECT
public:
    explicit MethodsSection(ShellServices& services, QWidget* parent = nullptr);
    void setInput(const SectionInput&) override {}

    const QString& category() const { return m_category; }
    void setCategory(const QString& category);
    // The open method's id, empty when all rows are closed.
    const QString& openMethod() const { return m_open; }
    void toggleMethod(const QString& id);
    void addToDashboard(const QString& id);

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Row {
        QWidget* row = nullptr;
        QToolButton* toggle = nullptr;
        QToolButton* add = nullptr;
        QLabel* category = nullptr;
    };
    void buildRow(const Method& method);
    void retranslate();
    void refreshRows();
    void refreshAddButton(const QString& id);

    ShellServices& m_services;
    DashboardLayout m_layout;
    QString m_category;
    QString m_open;
    QButtonGroup* m_chipGroup;
    QHash<QString, ChipButton*> m_chips;
    QVBoxLayout* m_rows;
    QHash<QString, Row> m_rowOf;
    MethodDetail* m_detail;
};

} // namespace taktora::analysis

/*
 * Declares the metrics panel that QuestionCard shows only on the learnings question: a domain
 * button, one labelled line edit per predefined CoachingKpi, a grid of user-defined metrics with
 * remove buttons, and an add row with name, unit and OK. Input leaves the widget only through its
 * signals, which QuestionCard connects to the CoachingController. Values come back in through
 * showMetrics, which QuestionCard::sync calls with the controller's domain, custom definitions and
 * form. The accessors hand out the child widgets themselves.
 */
#pragma once
#include "coaching/coaching_form.h"
#include "coaching/coaching_metrics.h"

#include <array>
#include <QFrame>
#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace taktora {

class ShellServices;

// "Record metrics" of question 5: the six predefined metrics with labels of
// the coaching domain, the user's own metrics and the row that adds one.
class MetricBlock : public QFrame {
    Q_OBJECT
public:
    explicit MetricBlock(ShellServices& services, QWidget* parent = nullptr);

    // Shows the form's values; a field being typed in keeps its text.
    void showMetrics(coaching::CoachingDomain domain, const std::vector<coaching::CustomKpiDef>& defs,
                     const coaching::CoachingForm& form);
    void retranslate();
    void openAddRow();
    void closeAddRow();

    QPushButton* domainButton() const { return m_domain; }
    // Indexes m_fields by the enum's integer value, so kpi must be below kCoachingKpiCount.
    QLineEdit* field(CoachingKpi kpi) const { return m_fields[size_t(kpi)]; }
    QLineEdit* customField(const QString& name) const;
    QToolButton* removeButton(const QString& name) const;
    QToolButton* addButton() const { return m_add; }
    QLineEdit* nameEdit() const { return m_name; }
    QLineEdit* unitEdit() const { return m_unit; }
    QPushButton* okButton() const { return m_ok; }
    QWidget* addRow() const { return m_addRow; }

Q_SIGNALS:
    void domainToggled();
    void kpiChanged(CoachingKpi kpi, std::optional<double> value);
    void customValueChanged(const QString& name, std::optional<double> value);
    // QuestionCard closes the add row only when the controller's addCustomDef accepts the name and
    // unit, so a rejected entry stays open with its text.
    void customAdded(const QString& name, const QString& unit);
    void customRemoved(const QString& name);

private:
    // Widgets of one user-defined metric, kept together with the name that customField and
    // removeButton are asked by.
    struct CustomRow {
        QString name;
        QLabel* label;
        QLineEdit* edit;
        QToolButton* remove;
    };
    void rebuildCustom(const std::vector<coaching::CustomKpiDef>& defs);
    static void showValue(QLineEdit* edit, std::optional<double> value, bool decimalComma);

    ShellServices& m_services;
    coaching::CoachingDomain m_shownDomain = coaching::CoachingDomain::Production;
    std::vector<coaching::CustomKpiDef> m_shownDefs;
    QLabel* m_title = nullptr;
    QLabel* m_optional = nullptr;
    QPushButton* m_domain = nullptr;
    // Both arrays are indexed by a CoachingKpi's integer value, the same way field() reads
    // m_fields.
    std::array<QLabel*, kCoachingKpiCount> m_labels{};
    std::array<QLineEdit*, kCoachingKpiCount> m_fields{};
    QLabel* m_customTitle = nullptr;
    QGridLayout* m_customGrid = nullptr;
    std::vector<CustomRow> m_custom;
    QToolButton* m_add = nullptr;
    QWidget* m_addRow = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_unit = nullptr;
    QPushButton* m_ok = nullptr;
    QToolButton* m_closeAdd = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_unitLabel = nullptr;
};

} // namespace taktora

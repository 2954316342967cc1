#pragma once
#include "recording/cost_model.h"

#include <functional>
#include <optional>
#include <QWidget>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace taktora {

// One cost setting: label above, text field, hint below. The typed text is
// read when the field loses focus (Enter leaves it); a refused text puts the
// field back to the current value.
class SummarySettingField : public QWidget {
    Q_OBJECT
public:
    // Returns the value to hand on, or nullopt to put the field back.
    using Reader = std::function<std::optional<double>(const QString& text)>;

    SummarySettingField(Reader reader, QWidget* parent = nullptr);

    void setTexts(const QString& label, const QString& hint);
    // The current value as text; shown unless the user is typing.
    void setValueText(const QString& text);
    QString valueText() const { return m_valueText; }
    QLineEdit* edit() const { return m_edit; }
    QLabel* label() const { return m_label; }

Q_SIGNALS:
    void committed(double value);

private:
    void commit();

    Reader m_reader;
    QLabel* m_label = nullptr;
    QLineEdit* m_edit = nullptr;
    QLabel* m_hint = nullptr;
    QString m_valueText;
};

// Weekly hours × multiplier × cycles per day × annual salary; where the host
// keeps work-measurement settings, a second row with the allowance and the
// accuracy of the required observations.
class SummarySettingsLine : public QWidget {
    Q_OBJECT
public:
    using TranslateValues = std::function<QString(const char* key, const QVariantMap& values)>;

    explicit SummarySettingsLine(TranslateValues translate, QWidget* parent = nullptr);

    void setSettings(const CostSettings& settings);
    // Absent: the defaults (no allowance, ±5 %).
    void setWorkSettings(std::optional<double> allowancePct, std::optional<double> accuracyPct);
    // Off by default: hosts that keep no session show the cost row only.
    void setWorkSettingsVisible(bool visible);
    void retranslate();

    SummarySettingField* weeklyHours() const { return m_hours; }
    SummarySettingField* multiplier() const { return m_multiplier; }
    SummarySettingField* cyclesPerDay() const { return m_cycles; }
    SummarySettingField* annualSalary() const { return m_salary; }

Q_SIGNALS:
    void annualSalaryChanged(std::optional<double> value);
    void cyclesPerDayChanged(std::optional<double> value); // nullopt: automatic
    void multiplierChanged(std::optional<double> value);
    void weeklyHoursChanged(std::optional<double> value);
    // nullopt: back to the default.
    void allowanceChanged(std::optional<double> percent);
    void accuracyChanged(std::optional<double> percent);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(bool narrow);

    TranslateValues m_tr;
    CostSettings m_settings;
    double m_allowancePct = 0;
    double m_accuracyPct = 0;
    bool m_workVisible = false;
    QGridLayout* m_grid = nullptr;
    SummarySettingField* m_hours = nullptr;
    SummarySettingField* m_multiplier = nullptr;
    SummarySettingField* m_cycles = nullptr;
    SummarySettingField* m_salary = nullptr;
    SummarySettingField* m_allowance = nullptr;
    QWidget* m_accuracyBox = nullptr;
    QLabel* m_accuracyLabel = nullptr;
    QComboBox* m_accuracy = nullptr;
    QLabel* m_accuracyHint = nullptr;
    QList<QLabel*> m_times;
    int m_narrow = -1;
};

} // namespace taktora

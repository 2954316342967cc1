#pragma once
#include "coaching/measurability_level.h"

#include <QFrame>
#include <vector>

class QLabel;
class QPushButton;

namespace taktora {

class ShellServices;

// "Measurability Check" of question 2: four rows of choices and a badge with
// the level they give.
class MeasurabilityCheck : public QFrame {
    Q_OBJECT
public:
    explicit MeasurabilityCheck(ShellServices& services, QWidget* parent = nullptr);

    void showAnswers(const Measurability& answers);
    void retranslate();

    QLabel* badge() const { return m_badge; }
    // The choice button of `value` in the row of `field`.
    QPushButton* choice(coaching::MeasurabilityField field, const QString& value) const;

Q_SIGNALS:
    void chosen(coaching::MeasurabilityField field, const QString& value);

private:
    struct Choice {
        coaching::MeasurabilityField field;
        QString value;
        const char* labelKey;
        const char* promptKey;
        QPushButton* button;
    };

    ShellServices& m_services;
    QLabel* m_title = nullptr;
    QLabel* m_badge = nullptr;
    std::vector<std::pair<QLabel*, const char*>> m_prompts;
    std::vector<Choice> m_choices;
    Measurability m_shown;
};

// Sets a level badge's text and its colour property ("green", "yellow", "red").
void showLevelBadge(QLabel* badge, coaching::MeasurabilityLevel level, const QString& text);

} // namespace taktora

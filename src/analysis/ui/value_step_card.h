#pragma once
#include "store/records.h"

#include <array>
#include <optional>
#include <QFrame>

class QLabel;

namespace taktora {
class ShellServices;
}

namespace taktora::analysis {

class ChipButton;

// One step of the value panel: number and name, its average time and a
// button per value category, the stored one filled.
class ValueStepCard : public QFrame {
    Q_OBJECT
public:
    explicit ValueStepCard(ShellServices& services, QWidget* parent = nullptr);

    void setStep(const Step& step, int position);
    void retranslate();
    Id stepId() const { return m_stepId; }
    ChipButton* button(int category) const { return m_buttons[std::size_t(category)]; }

Q_SIGNALS:
    void chosen(Id stepId, int category);

private:
    ShellServices& m_services;
    Id m_stepId = 0;
    int m_position = 0;
    std::optional<int> m_category;
    QString m_title;
    QLabel* m_name;
    QLabel* m_time;
    std::array<ChipButton*, 3> m_buttons{};
};

} // namespace taktora::analysis

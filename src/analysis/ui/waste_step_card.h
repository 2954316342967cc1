#pragma once
#include "store/records.h"

#include <array>
#include <functional>
#include <QFrame>

class QLabel;
class QLineEdit;

namespace taktora {
class ShellServices;
}

namespace taktora::analysis {

class ChipButton;
class WasteController;

// One step of the waste panel: its name, a toggle per waste type and a note
// field per marked type. Draws the controller's state and forwards input to it.
class WasteStepCard : public QFrame {
    Q_OBJECT
public:
    static constexpr int kTypes = 7;

    WasteStepCard(ShellServices& services, WasteController& controller, QWidget* parent = nullptr);

    // The step shown; `position` counts from 0.
    void setStep(Id stepId, int position, const QString& name);
    // Takes the marked types and notes from the controller.
    void refresh();
    void retranslate();

    Id stepId() const { return m_stepId; }
    ChipButton* toggle(int type) const { return m_toggles[std::size_t(type)]; }
    // Nullptr until the type has been marked once.
    QLineEdit* noteField(int type) const { return m_notes[std::size_t(type)]; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLineEdit* ensureNote(int type);
    void showName();

    ShellServices& m_services;
    WasteController& m_controller;
    Id m_stepId = 0;
    int m_position = 0;
    QString m_name;
    QLabel* m_nameLabel;
    QWidget* m_noteArea;
    std::array<ChipButton*, kTypes> m_toggles{};
    std::array<QWidget*, kTypes> m_noteRows{};
    std::array<QLineEdit*, kTypes> m_notes{};
};

} // namespace taktora::analysis

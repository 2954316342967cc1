#pragma once
#include <functional>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace taktora {

// While armed, the keys of a foot pedal or presenter remote (Space, Enter,
// Page Down; P for pause) reach the recorder whichever control of the window
// has the focus, so they can never press a button. Only a text field the user
// is typing in keeps its keys. Other windows (dialogs) are left alone.
class PedalKeys : public QObject {
    Q_OBJECT
public:
    PedalKeys(QWidget* scope, std::function<void()> tap, std::function<void()> pause,
              QObject* parent = nullptr);
    ~PedalKeys() override;

    void setArmed(bool armed);
    bool isArmed() const { return m_armed; }

    // Whether `key` (without modifiers but Keypad) is one of the pedal's keys.
    static bool isTapKey(int key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inScope(QObject* watched) const;

    QPointer<QWidget> m_scope;
    std::function<void()> m_tap;
    std::function<void()> m_pause;
    bool m_armed = false;
};

} // namespace taktora

#pragma once
#include <QWidget>

class QPropertyAnimation;

namespace taktora {

// The start-up splash: the name on the dark splash colour, fully visible
// for 2200 ms, then fading out over 600 ms.
class Splash : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)
public:
    static constexpr int kVisibleMs = 2200;
    static constexpr int kFadeMs = 600;

    explicit Splash(QWidget* parent = nullptr);

    // Starts the visible period; `finished` follows after the fade.
    void start();
    qreal opacity() const { return m_opacity; }
    void setOpacity(qreal opacity);

Q_SIGNALS:
    void fadeStarted();
    void finished();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_opacity = 1.0;
    QPropertyAnimation* m_fade = nullptr;
};

} // namespace taktora

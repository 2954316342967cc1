#pragma once
#include <functional>
#include <QObject>
#include <QString>
#include <QTimer>
#include <vector>

namespace taktora {

enum class ToastKind { Success, Error, Info };

struct Toast {
    int id = 0;
    QString message;
    ToastKind kind = ToastKind::Info;
    qint64 expiresAtMs = 0;
};

// Transient messages. Lives as long as the window, so a toast shown just
// before the interface restarts is still there afterwards.
class Toaster : public QObject {
    Q_OBJECT
public:
    static constexpr int kLifetimeMs = 3500;
    // Monotonic milliseconds; tests pass their own clock.
    using Clock = std::function<qint64()>;

    explicit Toaster(Clock clock = {}, QObject* parent = nullptr);
    ~Toaster() override;

    // The toaster of the running window, if any (set by the window's root).
    static Toaster* active();
    static void setActive(Toaster* toaster);

    int show(const QString& message, ToastKind kind = ToastKind::Info);
    void dismiss(int id);
    // Removes the toasts whose time is up; the timer calls this at the next expiry.
    void expireDue();

    const std::vector<Toast>& toasts() const { return m_toasts; }
    // Milliseconds until the earliest toast expires; -1 when none is shown.
    int nextExpiryInMs() const;

Q_SIGNALS:
    void added(const taktora::Toast& toast);
    void removed(int id);

private:
    void rearm();

    Clock m_clock;
    QTimer m_timer;
    std::vector<Toast> m_toasts;
    int m_nextId = 1;
};

// Shows a toast in the running window (logged when there is none).
void toast(const QString& message, ToastKind kind = ToastKind::Info);

} // namespace taktora

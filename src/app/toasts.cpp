#include "app/toasts.h"

#include <algorithm>
#include <QDebug>
#include <QElapsedTimer>

namespace taktora {

namespace {

Toaster* g_active = nullptr;

qint64 steadyNowMs() {
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

} // namespace

Toaster::Toaster(Clock clock, QObject* parent)
    : QObject(parent), m_clock(clock ? std::move(clock) : steadyNowMs) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &Toaster::expireDue);
}

Toaster::~Toaster() {
    if (g_active == this)
        g_active = nullptr;
}

Toaster* Toaster::active() {
    return g_active;
}

void Toaster::setActive(Toaster* toaster) {
    g_active = toaster;
}

int Toaster::show(const QString& message, ToastKind kind) {
    Toast t;
    t.id = m_nextId++;
    t.message = message;
    t.kind = kind;
    t.expiresAtMs = m_clock() + kLifetimeMs;
    m_toasts.push_back(t);
    Q_EMIT added(t);
    rearm();
    return t.id;
}

void Toaster::dismiss(int id) {
    const auto it =
        std::find_if(m_toasts.begin(), m_toasts.end(), [id](const Toast& t) { return t.id == id; });
    if (it == m_toasts.end())
        return;
    m_toasts.erase(it);
    Q_EMIT removed(id);
    rearm();
}

void Toaster::expireDue() {
    const qint64 now = m_clock();
    std::vector<int> due;
    for (const Toast& t : m_toasts)
        if (t.expiresAtMs <= now)
            due.push_back(t.id);
    for (int id : due) {
        m_toasts.erase(
            std::find_if(m_toasts.begin(), m_toasts.end(), [id](const Toast& t) { return t.id == id; }));
        Q_EMIT removed(id);
    }
    rearm();
}

int Toaster::nextExpiryInMs() const {
    if (m_toasts.empty())
        return -1;
    qint64 earliest = m_toasts.front().expiresAtMs;
    for (const Toast& t : m_toasts)
        earliest = std::min(earliest, t.expiresAtMs);
    return int(std::max<qint64>(0, earliest - m_clock()));
}

void Toaster::rearm() {
    const int next = nextExpiryInMs();
    if (next < 0)
        m_timer.stop();
    else
        m_timer.start(next);
}

void toast(const QString& message, ToastKind kind) {
    if (Toaster* toaster = Toaster::active())
        toaster->show(message, kind);
    else
        qWarning().noquote() << "[Toast]" << message;
}

} // namespace taktora

#include "exchange/ui/read_progress.h"

#include "exchange/import_support.h"

#include <QCoreApplication>
#include <QEvent>
#include <QProgressDialog>

#include <algorithm>

namespace taktora {

namespace {
// One frame: the window repaints this often at most while a read runs.
constexpr int kPumpEveryMs = 16;
constexpr int kShowAfterMs = 400;
} // namespace

// Swallows what the user does (clicks, keys, wheel, closing a window) for as long as it lives.
class InputDrop : public QObject {
public:
    InputDrop() { QCoreApplication::instance()->installEventFilter(this); }
    ~InputDrop() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
        case QEvent::Drop:
            return true;
        case QEvent::Close:
            return event->spontaneous();
        default:
            return false;
        }
    }
};

ReadProgress::ReadProgress(QWidget* parent, const QString& title, const QString& label, exchange::Progress observer)
    : m_observer(std::move(observer)), m_drop(std::make_unique<InputDrop>()) {
    if (parent) {
        m_window = new QProgressDialog(label, QString(), 0, exchange::kProgressScale, parent);
        m_window->setObjectName(QStringLiteral("readProgress"));
        m_window->setWindowTitle(title);
        m_window->setAccessibleName(label);
        // The read is one transaction: there is nothing to cancel part way.
        m_window->setCancelButton(nullptr);
        m_window->setWindowModality(Qt::WindowModal);
        m_window->setMinimumDuration(kShowAfterMs);
        m_window->setAutoClose(false);
        m_window->setAutoReset(false);
        m_window->setMinimumWidth(360);
        m_window->setValue(0);
    }
    m_sincePump.start();
}

ReadProgress::~ReadProgress() { finish(); }

QProgressDialog* ReadProgress::window() const { return m_window; }

exchange::Progress ReadProgress::sink() {
    return [this](int done, int total) { report(done, total); };
}

void ReadProgress::report(int done, int total) {
    if (m_observer)
        m_observer(done, total);
    if (!m_drop)
        return;
    const bool last = done >= total;
    if (m_pumped && !last && m_sincePump.elapsed() < kPumpEveryMs)
        return;
    if (m_window) {
        if (m_window->maximum() != total)
            m_window->setMaximum(std::max(total, 1));
        m_window->setValue(std::min(done, m_window->maximum()));
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_pumped = true;
    m_sincePump.restart();
}

void ReadProgress::finish() {
    if (!m_drop)
        return;
    // Input that queued up while the read ran is delivered now, into the drop.
    QCoreApplication::processEvents();
    if (m_window) {
        m_window->hide();
        delete m_window;
    }
    m_drop.reset();
}

} // namespace taktora

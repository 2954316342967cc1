#pragma once
#include "exchange/exchange_format.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

namespace taktora {

class InputDrop;

// Shows how far a long read (restore, import) has come and keeps the window
// painting while the read runs on this thread. A read is one transaction, so
// nothing the user does may reach the program until it ends: input is dropped
// meanwhile, and only the other events (painting, timers) are let through.
class ReadProgress {
public:
    // The window appears over `parent` when the read takes longer than a
    // moment; without a parent there is no window. `observer` is told every step.
    ReadProgress(QWidget* parent, const QString& title, const QString& label, exchange::Progress observer = {});
    ~ReadProgress();
    ReadProgress(const ReadProgress&) = delete;
    ReadProgress& operator=(const ReadProgress&) = delete;

    // What to hand to the read.
    exchange::Progress sink();
    // Drops the input that queued up during the read and closes the window.
    // Call it before anything that may rebuild the interface.
    void finish();

    QProgressDialog* window() const;

private:
    void report(int done, int total);

    QPointer<QProgressDialog> m_window;
    exchange::Progress m_observer;
    std::unique_ptr<InputDrop> m_drop;
    QElapsedTimer m_sincePump;
    bool m_pumped = false;
};

} // namespace taktora

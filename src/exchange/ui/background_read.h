#pragma once
#include "exchange/exchange_format.h"
#include "exchange/import_support.h"

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <QFutureWatcher>
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>
#include <QTimer>

namespace taktora::backgroundRead {

// What a read on the worker thread ended with: a result or what it threw.
template <class T> struct Outcome {
    std::optional<T> value;
    std::exception_ptr error;
};

// Runs `read` on a worker thread (it must not touch this thread's database
// connection or any widget) and hands its outcome to `done` on this thread, unless `context`
// was deleted meanwhile. The progress `read` reports from the worker (per
// mille) reaches `progress` on this thread, only rising, a few times a second.
template <class T>
void run(QObject* context, std::function<T(const exchange::Progress&)> read,
         std::function<void(int perMille)> progress, std::function<void(Outcome<T>)> done) {
    constexpr int kPollMs = 50;
    auto reached = std::make_shared<std::atomic<int>>(0);
    auto* watcher = new QFutureWatcher<Outcome<T>>(context);
    auto* poll = new QTimer(watcher);
    auto shown = std::make_shared<int>(-1);
    const auto report = [reached, shown, progress] {
        const int now = reached->load();
        if (progress && now > *shown) {
            *shown = now;
            progress(now);
        }
    };
    QObject::connect(poll, &QTimer::timeout, watcher, report);
    QObject::connect(watcher, &QFutureWatcher<Outcome<T>>::finished, watcher, [watcher, poll, report, done] {
        poll->stop();
        report();
        Outcome<T> outcome = watcher->result();
        watcher->deleteLater();
        done(std::move(outcome));
    });
    poll->start(kPollMs);
    watcher->setFuture(QtConcurrent::run([read = std::move(read), reached]() -> Outcome<T> {
        Outcome<T> outcome;
        try {
            outcome.value = read([reached](int done, int total) {
                if (total > 0)
                    reached->store(int(qint64(done) * exchange::kProgressScale / total));
            });
        } catch (...) {
            outcome.error = std::current_exception();
        }
        return outcome;
    }));
}

} // namespace taktora::backgroundRead

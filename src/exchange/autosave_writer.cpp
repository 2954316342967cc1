#include "exchange/autosave_writer.h"

#include "exchange/save_file.h"

#include <algorithm>
#include <future>
#include <QThreadPool>

namespace taktora::exchange {

struct ThreadedAutosaveWriter::Running {
    std::future<AutosaveWriteResult> result;
    std::uint64_t seq = 0;
    Done done;
};

ThreadedAutosaveWriter::ThreadedAutosaveWriter() = default;

ThreadedAutosaveWriter::~ThreadedAutosaveWriter() {
    // A worker must never outlive the file it writes into.
    for (const auto& running : m_running)
        running->result.wait();
}

void ThreadedAutosaveWriter::write(AutosaveJob job, Done done) {
    auto running = std::make_unique<Running>();
    running->done = std::move(done);
    const std::uint64_t seq = running->seq = ++m_lastSeq;
    QObject* context = &m_context;
    // The delivery is posted before the result is ready: once finishAll() or the
    // destructor has seen every result, no worker touches this object again.
    auto task = std::make_shared<std::packaged_task<AutosaveWriteResult()>>(
        [this, job = std::move(job), context, seq] {
            AutosaveWriteResult result;
            try {
                result =
                    writeAutosaveFile(job.folder, job.fileName, jsonFileBytes(autosaveContent(job.snapshot)));
            } catch (const std::exception& e) {
                result = {AutosaveWriteResult::Outcome::Failed, QString::fromUtf8(e.what())};
            }
            QMetaObject::invokeMethod(
                context, [this, seq] { deliver(seq); }, Qt::QueuedConnection);
            return result;
        });
    running->result = task->get_future();
    m_running.push_back(std::move(running));
    QThreadPool::globalInstance()->start([task] { (*task)(); });
}

void ThreadedAutosaveWriter::deliver(std::uint64_t seq) {
    const auto it =
        std::find_if(m_running.begin(), m_running.end(), [seq](const auto& r) { return r->seq == seq; });
    if (it == m_running.end())
        return;
    std::unique_ptr<Running> owned = std::move(*it);
    m_running.erase(it);
    const AutosaveWriteResult result = owned->result.get();
    owned->done(result);
}

void ThreadedAutosaveWriter::finishAll() {
    while (!m_running.empty()) {
        m_running.front()->result.wait();
        deliver(m_running.front()->seq);
    }
}

} // namespace taktora::exchange

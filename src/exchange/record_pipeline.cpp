/*
 * Runs Prepare on worker threads over batches of records while the reading thread keeps adding
 * more, and delivers the results on the reading thread in the order they were added. submit puts
 * each batch both in m_queue, where one worker takes it, and in m_underWay, whose front alone
 * drain may deliver, so a slow early batch holds back later ones. Workers and the reader share
 * m_queue, m_closing and each batch's ready flag under m_mutex. finish must run before
 * destruction, since the destructor drops batches no worker has taken.
 */
#include "exchange/record_pipeline.h"

#include <algorithm>

namespace taktora::exchange {
namespace {

// Large enough that handing a batch over costs little against reading it.
constexpr std::size_t kBatchBytes = 256u * 1024;
constexpr std::size_t kBatchRecords = 512;

} // namespace

RecordPipeline::RecordPipeline(Prepare prepare, Deliver deliver, int threads)
    : m_prepare(std::move(prepare)), m_deliver(std::move(deliver)), m_filling(std::make_unique<Batch>()) {
    // Zero or fewer threads means the hardware count, at least 1. Each worker allows three batches
    // under way, so 4 threads cap it at 12.
    const int count = threads > 0 ? threads : int(std::max(1u, std::thread::hardware_concurrency()));
    m_maxUnderWay = std::size_t(count) * 3;
    for (int i = 0; i < count; ++i)
        m_threads.emplace_back([this] { work(); });
}

RecordPipeline::~RecordPipeline() {
    {
        std::lock_guard lock(m_mutex);
        m_closing = true;
        m_queue.clear();
    }
    m_workReady.notify_all();
    for (std::thread& t : m_threads)
        t.join();
}

bool RecordPipeline::add(int table, std::string&& text) {
    if (m_failure)
        return false;
    m_fillingBytes += text.size();
    m_filling->items.push_back({table, std::move(text)});
    if (m_fillingBytes >= kBatchBytes || m_filling->items.size() >= kBatchRecords) {
        submit();
        drain(false);
        // This blocks only while the cap is reached, which bounds memory when the workers fall
        // behind.
        while (!m_failure && m_underWay.size() >= m_maxUnderWay)
            drain(true);
    }
    return !m_failure;
}

void RecordPipeline::finish() {
    if (!m_filling->items.empty())
        submit();
    while (!m_failure && !m_underWay.empty())
        drain(true);
    if (m_failure)
        std::rethrow_exception(m_failure);
}

void RecordPipeline::submit() {
    auto batch = std::shared_ptr<Batch>(std::move(m_filling));
    m_filling = std::make_unique<Batch>();
    m_fillingBytes = 0;
    {
        std::lock_guard lock(m_mutex);
        m_underWay.push_back(batch);
        m_queue.push_back(std::move(batch));
    }
    m_workReady.notify_one();
}

void RecordPipeline::work() {
    for (;;) {
        std::shared_ptr<Batch> batch;
        {
            std::unique_lock lock(m_mutex);
            m_workReady.wait(lock, [this] { return m_closing || !m_queue.empty(); });
            if (m_closing)
                return;
            batch = std::move(m_queue.front());
            m_queue.pop_front();
        }
        batch->done.reserve(batch->items.size());
        for (Item& item : batch->items) {
            try {
                batch->done.push_back(m_prepare(item.table, item.text));
            } catch (...) {
                // done keeps the records before the refused one, so they are still delivered
                // before the failure surfaces.
                batch->failure = std::current_exception();
                break;
            }
            // Each text is freed as soon as it is prepared.
            std::string().swap(item.text);
        }
        {
            std::lock_guard lock(m_mutex);
            batch->ready = true;
        }
        m_batchDone.notify_all();
    }
}

void RecordPipeline::drain(bool wait) {
    while (!m_underWay.empty() && !m_failure) {
        std::shared_ptr<Batch> front;
        {
            std::unique_lock lock(m_mutex);
            if (!m_underWay.front()->ready) {
                if (!wait)
                    return;
                m_batchDone.wait(lock, [this] { return m_underWay.front()->ready; });
            }
            front = std::move(m_underWay.front());
            m_underWay.pop_front();
        }
        // After one wait, later batches are delivered only if they are already ready.
        wait = false;
        try {
            for (PreparedRecord& record : front->done)
                m_deliver(std::move(record));
        } catch (...) {
            m_failure = std::current_exception();
            return;
        }
        if (front->failure)
            m_failure = front->failure;
    }
}

} // namespace taktora::exchange

#pragma once
#include "store/records.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace taktora::exchange {

// A record of a file after it was read and checked on its own.
struct PreparedRecord {
    int table = 0;
    std::optional<Id> id;
    std::optional<Id> sessionId; // of a step
    std::string doc;             // the stored document: the record without its key
};

// Reads the records of a file on several threads while the reading thread
// goes on through the file, and hands them back in file order. Records are
// queued in batches; only a few batches are under way at a time, so memory
// stays bounded. The first failure in file order ends the work.
class RecordPipeline {
public:
    // Runs on a worker thread; throws Error for a record it refuses.
    using Prepare = std::function<PreparedRecord(int table, const std::string& text)>;
    // Runs on the reading thread, in file order; may throw Error too.
    using Deliver = std::function<void(PreparedRecord&& record)>;

    RecordPipeline(Prepare prepare, Deliver deliver, int threads = 0);
    ~RecordPipeline();
    RecordPipeline(const RecordPipeline&) = delete;
    RecordPipeline& operator=(const RecordPipeline&) = delete;

    // Queues one record. False once a record failed: reading may stop.
    bool add(int table, std::string&& text);
    // Waits until every queued record was delivered; rethrows the first failure.
    void finish();
    bool failed() const { return m_failure != nullptr; }

private:
    struct Item {
        int table;
        std::string text;
    };
    struct Batch {
        std::vector<Item> items;
        std::vector<PreparedRecord> done;
        std::exception_ptr failure; // of the item after the last one done
        bool ready = false;
    };

    void submit();
    void work();
    // Delivers finished batches from the front; waits for the front one when `wait`.
    void drain(bool wait);

    Prepare m_prepare;
    Deliver m_deliver;
    std::unique_ptr<Batch> m_filling;
    std::size_t m_fillingBytes = 0;
    std::deque<std::shared_ptr<Batch>> m_underWay; // in file order
    std::deque<std::shared_ptr<Batch>> m_queue;    // not yet taken by a worker
    std::mutex m_mutex;
    std::condition_variable m_workReady;
    std::condition_variable m_batchDone;
    bool m_closing = false;
    std::exception_ptr m_failure;
    std::size_t m_maxUnderWay;
    std::vector<std::thread> m_threads;
};

} // namespace taktora::exchange

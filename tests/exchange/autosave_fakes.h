#pragma once
#include "exchange/autosave_timers.h"
#include "exchange/autosave_writer.h"
#include "exchange/save_file.h"

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

namespace taktora::test {

// Timers on a clock that moves only when the test says so.
class FakeTimers : public exchange::AutosaveTimers {
public:
    std::int64_t now = 0;

    void start(Id sessionId, int ms, std::function<void()> fire) override {
        m_armed[sessionId] = {now + ms, std::move(fire)};
    }
    void stop(Id sessionId) override { m_armed.erase(sessionId); }
    bool isActive(Id sessionId) const override { return m_armed.count(sessionId) > 0; }

    // Moves the clock on, firing every timer that falls due on the way, in time order.
    void advance(std::int64_t ms) {
        const std::int64_t end = now + ms;
        for (;;) {
            auto next = m_armed.end();
            for (auto it = m_armed.begin(); it != m_armed.end(); ++it)
                if (it->second.due <= end && (next == m_armed.end() || it->second.due < next->second.due))
                    next = it;
            if (next == m_armed.end())
                break;
            now = next->second.due;
            auto fire = std::move(next->second.fire);
            m_armed.erase(next);
            fire();
        }
        now = end;
    }

private:
    struct Armed {
        std::int64_t due;
        std::function<void()> fire;
    };
    std::map<Id, Armed> m_armed;
};

// Writes through the real file code, at once or when the test lets a held write finish.
class FakeWriter : public exchange::AutosaveWriter {
public:
    struct Started {
        exchange::AutosaveJob job;
        std::int64_t at;
    };
    explicit FakeWriter(const FakeTimers& clock) : m_clock(clock) {}

    bool hold = false;
    // Replaces the file system's answer where set.
    std::optional<exchange::AutosaveWriteResult> answer;
    std::vector<Started> started;

    void write(exchange::AutosaveJob job, Done done) override {
        started.push_back({job, m_clock.now});
        m_held.push_back({std::move(job), std::move(done)});
        if (!hold)
            completeNext();
    }
    void finishAll() override {
        while (!m_held.empty())
            completeNext();
    }
    int running() const { return int(m_held.size()); }
    static Json content(const exchange::AutosaveJob& job) { return exchange::autosaveContent(job.snapshot); }
    void completeNext() {
        Held h = std::move(m_held.front());
        m_held.pop_front();
        const auto result = answer ? *answer
                                   : exchange::writeAutosaveFile(h.job.folder, h.job.fileName,
                                                                 exchange::jsonFileBytes(content(h.job)));
        h.done(result);
    }

private:
    struct Held {
        exchange::AutosaveJob job;
        Done done;
    };
    const FakeTimers& m_clock;
    std::deque<Held> m_held;
};

} // namespace taktora::test

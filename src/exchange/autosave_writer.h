#pragma once
#include "exchange/autosave_file.h"
#include "store/json.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <QObject>
#include <QString>

namespace taktora::exchange {

// One autosave file to write: where, and the records it holds (parsed and
// serialised by the writer).
struct AutosaveJob {
    QString folder;
    QString fileName;
    AutosaveSnapshot snapshot;
};

// Writes autosave files; tests replace it to hold a write back.
class AutosaveWriter {
public:
    using Done = std::function<void(const AutosaveWriteResult&)>;
    virtual ~AutosaveWriter() = default;
    // Starts writing; `done` runs later on the calling thread.
    virtual void write(AutosaveJob job, Done done) = 0;
    // Blocks until every started write has ended and its `done` has run.
    virtual void finishAll() = 0;
};

// Builds, serialises and writes on a worker thread, so a large recording
// never stalls the taps that changed it.
class ThreadedAutosaveWriter : public AutosaveWriter {
public:
    ThreadedAutosaveWriter();
    ~ThreadedAutosaveWriter() override;
    void write(AutosaveJob job, Done done) override;
    void finishAll() override;

private:
    struct Running;
    void deliver(std::uint64_t seq);
    std::list<std::unique_ptr<Running>> m_running;
    std::uint64_t m_lastSeq = 0;
    QObject m_context; // receives the workers' deliveries on this thread
};

} // namespace taktora::exchange

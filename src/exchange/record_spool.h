#pragma once
#include "store/records.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <QTemporaryFile>
#include <string>
#include <string_view>
#include <vector>

namespace taktora::exchange {

// A record read from a file and checked, ready to be stored: its table (by
// position in exchangeTables()), its key when the file gave one, the session
// a step belongs to, and the stored document (the record without its key).
struct SpooledRecord {
    int table = 0;
    std::optional<Id> id;
    std::optional<Id> sessionId;
    std::string_view doc; // valid until the next record is read
};

// Keeps the records of a file in file order between reading and storing them:
// in memory up to a budget, beyond it in a temporary file, so that memory
// stays bounded whatever the size of the file. Filled on one thread, read
// once on another after filling ended.
class RecordSpool {
public:
    explicit RecordSpool(std::size_t memoryBudget = 64u * 1024 * 1024);
    ~RecordSpool();
    RecordSpool(const RecordSpool&) = delete;
    RecordSpool& operator=(const RecordSpool&) = delete;

    void append(int table, std::optional<Id> id, std::optional<Id> sessionId, std::string_view doc);
    std::size_t size() const { return m_count; }
    // Whether part of it went to the temporary file.
    bool spilled() const { return m_file != nullptr; }

    // Reads the records in order, once.
    class Reader {
    public:
        explicit Reader(RecordSpool& spool);
        bool next(SpooledRecord& out);

    private:
        bool nextBlock();
        RecordSpool& m_spool;
        std::size_t m_memoryBlock = 0;
        bool m_fileDone = false;
        bool m_lastDone = false;
        std::string m_fileBlock;
        const std::string* m_block = nullptr;
        std::size_t m_pos = 0;
    };

private:
    void closeBlock();

    std::size_t m_budget;
    std::size_t m_inMemory = 0;
    std::size_t m_count = 0;
    std::vector<std::string> m_blocks;
    std::string m_current;
    std::unique_ptr<QTemporaryFile> m_file;
};

} // namespace taktora::exchange

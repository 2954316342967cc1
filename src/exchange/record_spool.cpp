/*
 * Holds prepared records in a compact binary form, in memory up to a budget and in a temporary
 * file beyond it, and reads them back in append order. append fills a current block. closeBlock
 * keeps full blocks in m_blocks until the budget runs out or a file exists, then writes every
 * later block length-prefixed to the file. Reader visits the memory blocks, then the file blocks,
 * and last the current block. This matches append order because memory is never used again once
 * the file exists. Reading releases the memory blocks, so a spool is read once.
 */
#include "exchange/record_spool.h"

#include "store/error.h"

#include <cstring>
#include <QDir>

namespace taktora::exchange {
namespace {

constexpr std::size_t kBlockBytes = 4u * 1024 * 1024;
constexpr std::uint8_t kHasId = 1;
constexpr std::uint8_t kHasSession = 2;
// table, flags, id, session id, document length
constexpr std::size_t kHeaderBytes = 1 + 1 + 8 + 8 + 8;

template <class T> void put(std::string& out, T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

template <class T> T take(const char* p) {
    T value;
    std::memcpy(&value, p, sizeof(T));
    return value;
}

[[noreturn]] void spoolFailed(const QFile& file) {
    throw Error(QStringLiteral("The temporary file %1 cannot be used: %2")
                    .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
}

} // namespace

RecordSpool::RecordSpool(std::size_t memoryBudget) : m_budget(memoryBudget) {
    m_current.reserve(kBlockBytes);
}

RecordSpool::~RecordSpool() = default;

// A record larger than a block still goes in, alone, and makes that block exceed 4 MiB.
void RecordSpool::append(int table, std::optional<Id> id, std::optional<Id> sessionId, std::string_view doc) {
    if (!m_current.empty() && m_current.size() + kHeaderBytes + doc.size() > kBlockBytes)
        closeBlock();
    // The table is stored in one byte, so it reads back unchanged only for values 0 to 255.
    put<std::uint8_t>(m_current, std::uint8_t(table));
    put<std::uint8_t>(m_current, std::uint8_t((id ? kHasId : 0) | (sessionId ? kHasSession : 0)));
    put<std::int64_t>(m_current, id.value_or(0));
    put<std::int64_t>(m_current, sessionId.value_or(0));
    put<std::uint64_t>(m_current, doc.size());
    m_current.append(doc);
    ++m_count;
}

void RecordSpool::closeBlock() {
    // With a 10 MiB budget, two 4 MiB blocks stay in memory (8 MiB in all), and the third goes to
    // the file.
    if (!m_file && m_inMemory + m_current.size() <= m_budget) {
        m_inMemory += m_current.size();
        m_blocks.push_back(std::move(m_current));
        m_current = std::string();
        m_current.reserve(kBlockBytes);
        return;
    }
    if (!m_file) {
        m_file =
            std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("taktora-read-XXXXXX")));
        if (!m_file->open())
            spoolFailed(*m_file);
    }
    // The 8-byte length prefix lets Reader size its buffer before it reads the block.
    std::string header;
    put<std::uint64_t>(header, m_current.size());
    if (m_file->write(header.data(), qint64(header.size())) != qint64(header.size()) ||
        m_file->write(m_current.data(), qint64(m_current.size())) != qint64(m_current.size()))
        spoolFailed(*m_file);
    m_current.clear();
}

RecordSpool::Reader::Reader(RecordSpool& spool) : m_spool(spool) {
    if (m_spool.m_file && (!m_spool.m_file->flush() || !m_spool.m_file->seek(0)))
        spoolFailed(*m_spool.m_file);
}

bool RecordSpool::Reader::nextBlock() {
    if (m_memoryBlock < m_spool.m_blocks.size()) {
        // Blocks already stored are let go as soon as they were read.
        if (m_memoryBlock > 0)
            std::string().swap(m_spool.m_blocks[m_memoryBlock - 1]);
        m_block = &m_spool.m_blocks[m_memoryBlock++];
        m_pos = 0;
        return true;
    }
    if (m_memoryBlock > 0 && m_memoryBlock == m_spool.m_blocks.size())
        std::string().swap(m_spool.m_blocks[m_memoryBlock - 1]);
    if (m_spool.m_file && !m_fileDone) {
        char header[8];
        const qint64 got = m_spool.m_file->read(header, 8);
        if (got == 8) {
            m_fileBlock.resize(take<std::uint64_t>(header));
            if (m_spool.m_file->read(m_fileBlock.data(), qint64(m_fileBlock.size())) !=
                qint64(m_fileBlock.size()))
                spoolFailed(*m_spool.m_file);
            m_block = &m_fileBlock;
            m_pos = 0;
            return true;
        }
        // A partial prefix is a failure; zero bytes is the normal end of the file.
        if (got != 0)
            spoolFailed(*m_spool.m_file);
        m_fileDone = true;
    }
    if (!m_lastDone) {
        m_lastDone = true;
        m_block = &m_spool.m_current;
        m_pos = 0;
        return true;
    }
    return false;
}

bool RecordSpool::Reader::next(SpooledRecord& out) {
    while (!m_block || m_pos >= m_block->size())
        if (!nextBlock())
            return false;
    const char* p = m_block->data() + m_pos;
    out.table = take<std::uint8_t>(p);
    const auto flags = take<std::uint8_t>(p + 1);
    // Offsets follow kHeaderBytes: flags at 1, id at 2, session id at 10, length at 18, and the
    // document from 26.
    out.id = (flags & kHasId) ? std::optional<Id>(take<std::int64_t>(p + 2)) : std::nullopt;
    out.sessionId = (flags & kHasSession) ? std::optional<Id>(take<std::int64_t>(p + 10)) : std::nullopt;
    const auto length = std::size_t(take<std::uint64_t>(p + 18));
    // The view into the block is valid only until the reader moves to another block.
    out.doc = std::string_view(p + kHeaderBytes, length);
    m_pos += kHeaderBytes + length;
    return true;
}

} // namespace taktora::exchange

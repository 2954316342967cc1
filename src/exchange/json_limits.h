#pragma once
#include "exchange/file_checks.h"

#include <cstddef>
#include <iterator>
#include <vector>

namespace taktora::exchange {

// Follows depth, list lengths and text sizes while a document is read event
// by event, so that an oversized input is given up before it is built.
class JsonLimitTracker {
public:
    // `baseDepth`: containers around the text being read, for a record read
    // on its own (2: the root object and its table array).
    explicit JsonLimitTracker(const ReadLimits& limits, std::size_t baseDepth = 0)
        : m_limits(limits), m_base(baseDepth) {}

    // One more value inside the enclosing array. Arrays directly under the
    // root are tables; every deeper array is a list.
    bool element() {
        if (m_open.empty() || !m_open.back().isArray)
            return true;
        const std::size_t limit = depth() == 2 ? m_limits.maxRecords : m_limits.maxListLength;
        return ++m_open.back().count <= limit || hit();
    }
    bool open(bool isArray) {
        if (int(depth()) >= m_limits.maxDepth)
            return hit();
        m_open.push_back({isArray, 0});
        return true;
    }
    void close() { m_open.pop_back(); }
    bool text(std::size_t bytes) { return bytes <= m_limits.maxTextBytes || hit(); }
    // Containers open around the next value: 0 outside the root.
    std::size_t depth() const { return m_base + m_open.size(); }
    bool exceeded() const { return m_exceeded; }

private:
    struct Open {
        bool isArray;
        std::size_t count;
    };
    bool hit() {
        m_exceeded = true;
        return false;
    }

    const ReadLimits& m_limits;
    std::size_t m_base;
    std::vector<Open> m_open;
    bool m_exceeded = false;
};

// Walks the text like a plain pointer and leaves its position where the
// reader can see it, for progress by bytes.
struct TrackedIterator {
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    const char* p;
    const char** cursor;

    reference operator*() const { return *p; }
    TrackedIterator& operator++() {
        *cursor = ++p;
        return *this;
    }
    TrackedIterator operator++(int) {
        TrackedIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const TrackedIterator& other) const { return p == other.p; }
    bool operator!=(const TrackedIterator& other) const { return p != other.p; }
};

} // namespace taktora::exchange

#include "exchange/chunked_input.h"

#include "i18n/catalog.h"
#include "store/error.h"

#include <algorithm>
#include <cstring>
#include <QDir>

namespace taktora::exchange {
namespace {

inline bool isBlank(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}
// Characters of numbers and literals: a blank between two of them must stay
// ("1 2" is no number), every other blank can go.
inline bool isWord(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
           c == '+' || c == '.';
}

} // namespace

ChunkedText::ChunkedText(QFile& file, std::size_t chunkBytes) : m_file(file), m_buffer(chunkBytes) {}

bool ChunkedText::refill() {
    m_consumedBefore += m_end;
    m_pos = 0;
    m_end = 0;
    const qint64 read = m_file.read(m_buffer.data(), qint64(m_buffer.size()));
    if (read < 0)
        throw Error(i18n::tr(QStringLiteral("import.fileUnreadable"),
                             {{QStringLiteral("file"), QDir::toNativeSeparators(m_file.fileName())},
                              {QStringLiteral("error"), m_file.errorString()}}));
    m_end = std::size_t(read);
    return m_end > 0;
}

int ChunkedText::peek() {
    if (m_spacePending)
        return ' ';
    if (m_inText) {
        if (m_pos >= m_end && !refill())
            return -1;
        return static_cast<unsigned char>(m_buffer[m_pos]);
    }
    bool skipped = false;
    for (;;) {
        while (m_pos < m_end && isBlank(m_buffer[m_pos])) {
            ++m_pos;
            skipped = true;
        }
        if (m_pos < m_end || !refill())
            break;
    }
    if (m_pos >= m_end)
        return -1;
    if (skipped && m_lastWord && isWord(m_buffer[m_pos])) {
        m_spacePending = true;
        return ' ';
    }
    return static_cast<unsigned char>(m_buffer[m_pos]);
}

int ChunkedText::next() {
    const int c = peek();
    if (c < 0)
        return c;
    if (m_spacePending) {
        m_spacePending = false;
        m_lastWord = false;
        return c;
    }
    ++m_pos;
    const bool wasInText = m_inText;
    if (m_inText) {
        if (m_escaped)
            m_escaped = false;
        else if (c == '\\')
            m_escaped = true;
        else if (c == '"')
            m_inText = false;
    } else if (c == '"') {
        m_inText = true;
    }
    m_lastWord = !wasInText && isWord(char(c));
    return c;
}

bool ChunkedText::takeValue(std::string& out, std::size_t maxBytes) {
    // Brackets are only counted; whether they match is for the reader of the value to see.
    std::size_t depth = 0;
    bool blankBefore = false;
    m_lastWord = false;
    for (;;) {
        if (m_pos >= m_end && !refill())
            return false;
        const char* p = m_buffer.data() + m_pos;
        const char* const end = m_buffer.data() + m_end;
        const char* runStart = p;
        // Runs of characters are copied at once; the loop stops at blanks, texts and brackets.
        while (p < end) {
            const char c = *p;
            if (m_inText) {
                if (m_escaped) {
                    m_escaped = false;
                } else if (c == '\\') {
                    m_escaped = true;
                } else if (c == '"') {
                    m_inText = false;
                } else {
                    const char* q = p + 1;
                    while (q < end && *q != '"' && *q != '\\')
                        ++q;
                    p = q;
                    continue;
                }
                ++p;
                continue;
            }
            if (isBlank(c)) {
                out.append(runStart, std::size_t(p - runStart));
                while (p < end && isBlank(*p))
                    ++p;
                runStart = p;
                blankBefore = true;
                continue;
            }
            if (blankBefore) {
                blankBefore = false;
                if (!out.empty() && isWord(out.back()) && isWord(c))
                    out.push_back(' ');
            }
            if (c == '"') {
                m_inText = true;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if (c == '}' || c == ']') {
                if (depth <= 1) {
                    ++p;
                    out.append(runStart, std::size_t(p - runStart));
                    m_pos = std::size_t(p - m_buffer.data());
                    return out.size() <= maxBytes;
                }
                --depth;
            }
            ++p;
        }
        out.append(runStart, std::size_t(p - runStart));
        m_pos = m_end;
        if (out.size() > maxBytes)
            return false;
    }
}

std::char_traits<char>::int_type FrameInput::get_character() {
    State& st = *m_state;
    if (st.stopped)
        return std::char_traits<char>::eof();
    if (st.closePending) {
        st.closePending = false;
        return '}';
    }
    const int c = st.text->peek();
    if (c < 0)
        return std::char_traits<char>::eof();
    if (c == '{' && st.atRecord()) {
        const std::size_t offset = st.text->consumed();
        std::string record;
        // Most records are a few hundred bytes: this spares the string's regrowth.
        record.reserve(st.lastRecordBytes + st.lastRecordBytes / 4);
        if (!st.text->takeValue(record, st.maxRecordBytes)) {
            st.recordTooLarge = record.size() > st.maxRecordBytes;
            st.stopped = true;
            return std::char_traits<char>::eof();
        }
        st.lastRecordBytes = std::min<std::size_t>(record.size(), 1u << 20);
        st.onRecord(std::move(record), offset);
        st.closePending = true;
        return '{';
    }
    return std::char_traits<char>::to_int_type(char(st.text->next()));
}

} // namespace taktora::exchange

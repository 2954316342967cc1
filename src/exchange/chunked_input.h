#pragma once
#include <cstddef>
#include <functional>
#include <QFile>
#include <string>
#include <vector>

namespace taktora::exchange {

// A file read in chunks of a fixed size, with the blanks between values left
// out (those inside texts are kept, and one between two numbers or words, so
// that a bad file stays bad). Memory stays at one chunk whatever the
// size of the file. Throws Error naming the file when it cannot be read.
class ChunkedText {
public:
    ChunkedText(QFile& file, std::size_t chunkBytes = std::size_t(1) << 20);

    // The next character, or -1 at the end.
    int peek();
    int next();
    // Takes one balanced value that begins at the next character (an object
    // or array) into `out`, blanks left out. False when the file ends first
    // or the value grows beyond `maxBytes`: `out` then holds what was read.
    bool takeValue(std::string& out, std::size_t maxBytes);
    // Bytes of the file read so far.
    std::size_t consumed() const { return m_consumedBefore + m_pos; }

private:
    bool refill();

    QFile& m_file;
    std::vector<char> m_buffer;
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    std::size_t m_consumedBefore = 0;
    bool m_inText = false;
    bool m_escaped = false;
    bool m_lastWord = false;     // the last character given out ends a number or word
    bool m_spacePending = false; // a blank that must stay is given out next
};

// The text of an exchange file as the JSON reader sees it: every element of a
// table member is taken out whole and handed to `onRecord`, and the reader
// sees an empty object in its place. The reader then only walks the frame of
// the file, while the records can be read elsewhere (in parallel).
class FrameInput {
public:
    using char_type = char;

    struct State {
        ChunkedText* text = nullptr;
        std::size_t maxRecordBytes = 0;
        // Whether the reader now expects an element of a table member.
        std::function<bool()> atRecord;
        // Gets that element's text and the file offset where it began.
        std::function<void(std::string&& text, std::size_t offset)> onRecord;
        // Set to end the reading early: the reader then sees the file end.
        bool stopped = false;
        // A record grew beyond maxRecordBytes (the reading stopped there).
        bool recordTooLarge = false;
        bool closePending = false;
        std::size_t lastRecordBytes = 0;
    };

    // The reader moves its input around: everything lives in `state`.
    explicit FrameInput(State& state) : m_state(&state) {}
    std::char_traits<char>::int_type get_character();

private:
    State* m_state;
};

} // namespace taktora::exchange

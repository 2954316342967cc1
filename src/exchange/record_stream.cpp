/*
 * Parses the frame of an exchange file with nlohmann's SAX parser, keeping only the top-level
 * shape and one record at a time. StreamSax follows the depth through the limit tracker and
 * remembers which root member is being read. It refuses wrong shapes and builds each table element
 * into a small DOM, which it delivers when the element's closing brace brings the depth back to 2.
 * readExchangeFrame connects that handler to a FrameInput whose atRecord question the handler
 * answers. Text the input reports through onRecord is held until the handler delivers the record.
 * After parsing, the outcome becomes FrameStopped, the top-level summary or one of two errors.
 */
#include "exchange/record_stream.h"

#include "exchange/chunked_input.h"
#include "exchange/json_limits.h"
#include "store/error.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace taktora::exchange {
namespace {

// Compares exactly against exchangeTables(); members named this way must be arrays or null.
bool isTable(const std::string& name) {
    const auto& tables = exchangeTables();
    return std::find(tables.begin(), tables.end(), name) != tables.end();
}

// Depth 0 is the root value, depth 1 the members of the root object, depth 2
// the elements of a table array; a record's own content is deeper.
class StreamSax {
public:
    using Deliver = std::function<void(const std::string& table, Json&& record)>;
    StreamSax(const ReadLimits& limits, Deliver deliver) : m_limits(limits), m_deliver(std::move(deliver)) {}

    // The reader's next value is an element of a table member.
    bool atRecord() const { return !m_dom && m_limits.depth() == 2 && !m_table.empty(); }

    // Each scalar handler passes whether the value counts as set (true, nonzero, nonempty), so a
    // `version` of 0, false, "" or null leaves hasVersion false.
    bool null() {
        return scalar(false, true, [&] { return m_dom->null(); });
    }
    bool boolean(bool v) {
        return scalar(v, false, [&] { return m_dom->boolean(v); });
    }
    bool number_integer(Json::number_integer_t v) {
        return scalar(v != 0, false, [&] { return m_dom->number_integer(v); });
    }
    bool number_unsigned(Json::number_unsigned_t v) {
        return scalar(v != 0, false, [&] { return m_dom->number_unsigned(v); });
    }
    bool number_float(Json::number_float_t v, const Json::string_t& s) {
        // A non-finite number stops the parse without marking a shape error, so it ends as invalid
        // JSON text unless a limit was exceeded.
        return std::isfinite(v) && scalar(v != 0, false, [&] { return m_dom->number_float(v, s); });
    }
    bool string(Json::string_t& v) {
        return m_limits.text(v.size()) && scalar(!v.empty(), false, [&] { return m_dom->string(v); });
    }
    // Refusing binary values ends the parse.
    bool binary(Json::binary_t&) { return false; }

    bool key(Json::string_t& k) {
        if (!m_limits.text(k.size()))
            return false;
        if (m_dom)
            return m_dom->key(k);
        // At depth 1 the key names a root member, and remembering it lets that member's value be
        // judged. A second `version` or table key is a shape error, while other repeated keys
        // pass.
        if (m_limits.depth() == 1) {
            m_member = k;
            if ((k == "version" || isTable(k)) && !m_seen.insert(k).second)
                return shapeError();
        }
        return true;
    }

    bool start_object(std::size_t n) {
        const std::size_t depth = m_limits.depth();
        // The element and depth limits are checked before anything else, also inside a record, so
        // a record that is too deep or too large is refused while it is being built.
        if (!m_limits.element() || !m_limits.open(false))
            return false;
        if (m_dom)
            return m_dom->start_object(n);
        if (depth == 0) {
            m_top.isObject = true;
            return true;
        }
        if (depth == 1)
            return memberContainer(false);
        // An object element of a table starts a record: every event up to its closing brace goes
        // to a fresh DOM parser filling m_record. Objects at depth 2 under a non-table member fall
        // through and are ignored.
        if (depth == 2 && !m_table.empty()) {
            m_record = Json();
            m_dom.emplace(m_record, false);
            return m_dom->start_object(n);
        }
        return true;
    }
    bool end_object() {
        m_limits.close();
        if (!m_dom)
            return true;
        m_dom->end_object();
        // After close, the depth is 2 again only when the record's own closing brace was read;
        // objects nested inside it close at greater depths.
        if (m_limits.depth() == 2)
            deliver();
        return true;
    }
    bool start_array(std::size_t n) {
        const std::size_t depth = m_limits.depth();
        if (!m_limits.element() || !m_limits.open(true))
            return false;
        if (m_dom)
            return m_dom->start_array(n);
        // A root array, or an array as a table element, is a shape error.
        if (depth == 0 || (depth == 2 && !m_table.empty()))
            return shapeError();
        if (depth == 1)
            return memberContainer(true);
        return true;
    }
    bool end_array() {
        m_limits.close();
        if (m_dom)
            return m_dom->end_array();
        // Closing an array at depth 1 ends a root member's array, so later depth-2 values are no
        // longer table elements.
        if (m_limits.depth() == 1)
            m_table.clear();
        return true;
    }
    // A syntax error only ends the parse; readExchangeFrame then reports invalid JSON text unless
    // a shape error or an exceeded limit was seen.
    template <class Exception> bool parse_error(std::size_t, const std::string&, const Exception&) {
        return false;
    }

    bool refusedShape() const { return m_shapeError || m_limits.exceeded(); }
    const TopLevel& top() const { return m_top; }

private:
    bool shapeError() {
        m_shapeError = true;
        return false;
    }

    template <class Forward> bool scalar(bool truthy, bool isNull, Forward forward) {
        if (!m_limits.element())
            return false;
        if (m_dom)
            return forward();
        const std::size_t depth = m_limits.depth();
        // Outside a record, a scalar as the root or as a table element is refused; scalars deeper
        // under other members are skipped.
        if (depth == 0 || (depth == 2 && !m_table.empty()))
            return shapeError();
        if (depth == 1) {
            // A table member may be null (no records) but no other scalar.
            if (isTable(m_member))
                return isNull || shapeError();
            if (m_member == "version")
                m_top.hasVersion = truthy;
        }
        return true;
    }

    // Judges a root member's container: a `version` container of either kind counts as present,
    // and a table must be an array, whose name stays current until end_array.
    bool memberContainer(bool isArray) {
        if (m_member == "version")
            m_top.hasVersion = true;
        if (!isTable(m_member))
            return true;
        if (!isArray)
            return shapeError();
        m_table = m_member;
        if (m_table == "sessions")
            m_top.sessionsIsArray = true;
        else if (m_table == "steps")
            m_top.stepsIsArray = true;
        return true;
    }

    // The DOM parser is dropped first so that atRecord is true again for the next element and no
    // later event reaches a finished record.
    void deliver() {
        m_dom.reset();
        m_deliver(m_table, std::move(m_record));
    }

    JsonLimitTracker m_limits;
    Deliver m_deliver;
    TopLevel m_top;
    std::string m_member;
    std::string m_table; // the table array being read, else empty
    std::set<std::string> m_seen;
    Json m_record;
    // Engaged only while a record is being built; while it is engaged, every event is routed into
    // it.
    std::optional<nlohmann::detail::json_sax_dom_parser<Json>> m_dom;
    bool m_shapeError = false;
};

} // namespace

TopLevel readExchangeFrame(ChunkedText& text, const QString& formatError, const ReadLimits& limits,
                           const RecordTextSink& onRecord) {
    // The text and offset the input reported for the element about to be delivered; hasPending
    // says whether they belong to it.
    std::string pending;
    std::size_t pendingOffset = 0;
    bool hasPending = false;
    bool refused = false;
    // Emplaced once state is set up; the atRecord lambda dereferences it only during parsing, when
    // it exists.
    std::optional<StreamSax> sax;
    FrameInput::State state;
    state.text = &text;
    state.maxRecordBytes = limits.maxRecordBytes;
    state.atRecord = [&] { return sax->atRecord(); };
    state.onRecord = [&](std::string&& record, std::size_t offset) {
        pending = std::move(record);
        pendingOffset = offset;
        hasPending = true;
    };
    sax.emplace(limits, [&](const std::string& table, Json&& placeholder) {
        // Every element is taken out by the input; the document here is only its stand-in.
        std::string record = hasPending ? std::move(pending) : placeholder.dump();
        // Cleared so that a later element without reported text does not receive this one's.
        hasPending = false;
        if (!onRecord(table, std::move(record), pendingOffset)) {
            refused = true;
            // Marks the input as stopped so the parse ends. Because refused is checked first
            // below, the sink's stop is never reported as a format or JSON error.
            state.stopped = true;
        }
    });
    // Strict parsing makes content after the root value an error, and comments are not accepted.
    const bool ok = nlohmann::detail::parser<Json, FrameInput>(FrameInput(state), nullptr, true, false)
                        .sax_parse(&*sax, true);
    if (refused)
        throw FrameStopped();
    if (ok)
        return sax->top();
    // recordTooLarge comes from the input, so an oversized record is reported as a format error
    // rather than as invalid JSON.
    if (sax->refusedShape() || state.recordTooLarge)
        throw Error(formatError);
    throw Error(invalidJsonText());
}

} // namespace taktora::exchange

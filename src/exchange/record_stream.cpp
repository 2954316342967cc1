#include "exchange/record_stream.h"

#include "exchange/json_limits.h"
#include "store/error.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace taktora::exchange {
namespace {

bool isTable(const std::string& name) {
    const auto& tables = exchangeTables();
    return std::find(tables.begin(), tables.end(), name) != tables.end();
}

// Depth 0 is the root value, depth 1 the members of the root object, depth 2
// the elements of a table array; a record's own content is deeper.
class StreamSax {
public:
    StreamSax(const ReadLimits& limits, RecordSink& sink, std::function<void()> onRecord)
        : m_limits(limits), m_sink(sink), m_onRecord(std::move(onRecord)) {}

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
        return std::isfinite(v) && scalar(v != 0, false, [&] { return m_dom->number_float(v, s); });
    }
    bool string(Json::string_t& v) {
        return m_limits.text(v.size()) && scalar(!v.empty(), false, [&] { return m_dom->string(v); });
    }
    bool binary(Json::binary_t&) { return false; }

    bool key(Json::string_t& k) {
        if (!m_limits.text(k.size()))
            return false;
        if (m_dom)
            return m_dom->key(k);
        if (m_limits.depth() == 1) {
            m_member = k;
            if ((k == "version" || isTable(k)) && !m_seen.insert(k).second)
                return shapeError();
        }
        return true;
    }

    bool start_object(std::size_t n) {
        const std::size_t depth = m_limits.depth();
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
        if (m_limits.depth() == 1)
            m_table.clear();
        return true;
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception&) {
        return false;
    }

    bool refusedShape() const { return m_shapeError || m_limits.exceeded(); }
    const TopLevel& top() const { return m_top; }

private:
    bool shapeError() {
        m_shapeError = true;
        return false;
    }

    template <class Forward>
    bool scalar(bool truthy, bool isNull, Forward forward) {
        if (!m_limits.element())
            return false;
        if (m_dom)
            return forward();
        const std::size_t depth = m_limits.depth();
        if (depth == 0 || (depth == 2 && !m_table.empty()))
            return shapeError();
        if (depth == 1) {
            if (isTable(m_member))
                return isNull || shapeError();
            if (m_member == "version")
                m_top.hasVersion = truthy;
        }
        return true;
    }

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

    void deliver() {
        m_dom.reset();
        m_sink.record(m_table, std::move(m_record));
        if (m_onRecord)
            m_onRecord();
    }

    JsonLimitTracker m_limits;
    RecordSink& m_sink;
    std::function<void()> m_onRecord;
    TopLevel m_top;
    std::string m_member;
    std::string m_table; // the table array being read, else empty
    std::set<std::string> m_seen;
    Json m_record;
    std::optional<nlohmann::detail::json_sax_dom_parser<Json>> m_dom;
    bool m_shapeError = false;
};

} // namespace

TopLevel streamExchangeRecords(std::string_view text, const QString& formatError, const ReadLimits& limits,
                               RecordSink& sink, const std::function<void(std::size_t)>& onRecord) {
    const char* cursor = text.data();
    StreamSax sax(limits, sink, [&] {
        if (onRecord)
            onRecord(std::size_t(cursor - text.data()));
    });
    if (Json::sax_parse(TrackedIterator{text.data(), &cursor}, TrackedIterator{text.data() + text.size(), &cursor}, &sax,
                        Json::input_format_t::json, true, false))
        return sax.top();
    if (sax.refusedShape())
        throw Error(formatError);
    throw Error(invalidJsonText());
}

} // namespace taktora::exchange

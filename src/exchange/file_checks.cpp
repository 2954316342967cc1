#include "exchange/file_checks.h"

#include "exchange/chunked_input.h"
#include "exchange/json_limits.h"
#include "i18n/catalog.h"
#include "store/error.h"
#include "store/schema.h"

#include <cmath>
#include <limits>
#include <map>
#include <QDir>
#include <QFile>
#include <unordered_set>

namespace taktora::exchange {
namespace {

// Ids stay within what every JSON reader holds exactly, and far from the end
// of the key range, so the id sequence can always go on after a restore.
constexpr std::int64_t kMaxId = (std::int64_t(1) << 53) - 1;

// Builds the document like the library's own parser, but gives up as soon as
// the input goes deeper, longer or wider than the limits allow.
class LimitedSax {
public:
    LimitedSax(Json& root, const ReadLimits& limits, std::function<void()> onRecord,
               std::size_t baseDepth = 0)
        : m_dom(root, false), m_limits(limits, baseDepth), m_onRecord(std::move(onRecord)) {}

    bool null() { return m_limits.element() && m_dom.null(); }
    bool boolean(bool v) { return m_limits.element() && m_dom.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return m_limits.element() && m_dom.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return m_limits.element() && m_dom.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) {
        return m_limits.element() && std::isfinite(v) && m_dom.number_float(v, s);
    }
    bool string(Json::string_t& v) {
        return m_limits.element() && m_limits.text(v.size()) && m_dom.string(v);
    }
    bool binary(Json::binary_t&) { return false; }
    bool start_object(std::size_t n) {
        return m_limits.element() && m_limits.open(false) && m_dom.start_object(n);
    }
    bool key(Json::string_t& k) { return m_limits.text(k.size()) && m_dom.key(k); }
    bool end_object() {
        m_limits.close();
        if (m_onRecord && m_limits.depth() <= 2)
            m_onRecord();
        return m_dom.end_object();
    }
    bool start_array(std::size_t n) {
        return m_limits.element() && m_limits.open(true) && m_dom.start_array(n);
    }
    bool end_array() {
        m_limits.close();
        return m_dom.end_array();
    }
    template <class Exception> bool parse_error(std::size_t, const std::string&, const Exception&) {
        return false;
    }

    bool limitExceeded() const { return m_limits.exceeded(); }

private:
    nlohmann::detail::json_sax_dom_parser<Json> m_dom;
    JsonLimitTracker m_limits;
    std::function<void()> m_onRecord;
};

// The file as the JSON reader sees it, chunk by chunk.
struct PlainInput {
    using char_type = char;
    ChunkedText* text;
    std::char_traits<char>::int_type get_character() {
        const int c = text->next();
        return c < 0 ? std::char_traits<char>::eof() : std::char_traits<char>::to_int_type(char(c));
    }
};

bool isIntegerIn(const Json& v, std::int64_t min, std::int64_t max) {
    if (v.is_number_unsigned())
        return v.get<std::uint64_t>() <= std::uint64_t(max) &&
               (min <= 0 || v.get<std::uint64_t>() >= std::uint64_t(min));
    if (v.is_number_integer())
        return v.get<std::int64_t>() >= min && v.get<std::int64_t>() <= max;
    return false;
}

// A link may be absent or null (no link); otherwise it is an id.
bool validLink(const Json& record, const char* field) {
    const auto it = record.find(field);
    return it == record.end() || it->is_null() || isIntegerIn(*it, 0, kMaxId);
}

// The fields of each table that hold ids of other records.
const std::map<std::string, std::vector<const char*>>& linkFields() {
    static const std::map<std::string, std::vector<const char*>> fields = {
        {"steps", {"sessionId"}},
        {"auditLog", {"entityId"}},
        {"mudaTags", {"sessionId", "stepId"}},
        {"reflections", {"sessionId"}},
        {"sessionNotes", {"sessionId"}},
        {"chartConfigs", {"sessionId"}},
        {"workflows", {"parentWorkflowId"}},
        {"flowBlocks", {"workflowId", "linkedSessionId", "childWorkflowId"}},
        {"flowEdges", {"workflowId", "sourceBlockId", "targetBlockId"}},
    };
    return fields;
}

bool finiteNumberOrAbsent(const Json& slot, const char* field, bool required) {
    const auto it = slot.find(field);
    if (it == slot.end() || it->is_null())
        return !required;
    return it->is_number() && std::isfinite(it->get<double>());
}

// A recording: empty slots (null) or measurements with a finite `deltaMs`.
bool validRecording(const Json& list, const ReadLimits& limits) {
    if (!list.is_array() || list.size() > limits.maxSlots)
        return false;
    for (const Json& slot : list) {
        if (slot.is_null())
            continue;
        if (!slot.is_object() || !finiteNumberOrAbsent(slot, "deltaMs", true) ||
            !finiteNumberOrAbsent(slot, "startMs", false) || !finiteNumberOrAbsent(slot, "endMs", false))
            return false;
    }
    return true;
}

bool validStep(const Json& step, const ReadLimits& limits) {
    const auto nr = step.find("nr");
    if (nr != step.end() && !nr->is_null() &&
        !isIntegerIn(*nr, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
        return false;
    const auto current = step.find("measurements");
    if (current != step.end() && !current->is_null() && !validRecording(*current, limits))
        return false;
    const auto archive = step.find("previousRecordings");
    if (archive == step.end() || archive->is_null())
        return true;
    if (!archive->is_array() || archive->size() > limits.maxArchives)
        return false;
    for (const Json& recording : *archive)
        if (!validRecording(recording, limits))
            return false;
    return true;
}

// A snapshot's calculator state links to a recording, as may each target KPI.
bool validSnapshot(const Json& snapshot) {
    const auto state = snapshot.find("state");
    if (state == snapshot.end() || state->is_null())
        return true;
    if (!state->is_object() || !validLink(*state, "linkedSessionId"))
        return false;
    const auto targets = state->find("zielKennzahlen");
    if (targets == state->end() || !targets->is_array())
        return true;
    for (const Json& entry : *targets)
        if (entry.is_object() && !validLink(entry, "linkedSessionId"))
            return false;
    return true;
}

bool validRecord(const std::string& table, const Json& record, const ReadLimits& limits) {
    if (!record.is_object())
        return false;
    const auto id = record.find("id");
    if (id != record.end() && !id->is_null() && !isIntegerIn(*id, 1, kMaxId))
        return false;
    const auto links = linkFields().find(table);
    if (links != linkFields().end())
        for (const char* field : links->second)
            if (!validLink(record, field))
                return false;
    if (table == "steps")
        return validStep(record, limits);
    if (table == "calcSnapshots")
        return validSnapshot(record);
    return true;
}

} // namespace

ReadLimits restoreLimits() {
    ReadLimits limits;
    limits.maxFileBytes = 4LL * 1024 * 1024 * 1024;
    return limits;
}

QString invalidJsonText() {
    return QStringLiteral("Ungültiges JSON-Format");
}

void checkFileSize(qint64 size, const ReadLimits& limits) {
    if (size > limits.maxFileBytes)
        throw Error(i18n::tr(QStringLiteral("import.fileTooLarge"),
                             {{QStringLiteral("limit"), limits.maxFileBytes / (1024 * 1024)}}));
}

Json parseLimitedJson(std::string_view text, const QString& formatError, const ReadLimits& limits,
                      const std::function<void(std::size_t)>& onProgress) {
    Json root;
    const char* cursor = text.data();
    LimitedSax sax(root, limits,
                   onProgress ? std::function<void()>([&] { onProgress(std::size_t(cursor - text.data())); })
                              : std::function<void()>());
    const bool ok = Json::sax_parse(TrackedIterator{text.data(), &cursor},
                                    TrackedIterator{text.data() + text.size(), &cursor}, &sax,
                                    Json::input_format_t::json, true, false);
    if (ok)
        return root;
    if (sax.limitExceeded())
        throw Error(formatError);
    throw Error(invalidJsonText());
}

Json parseRecordText(std::string_view text, const QString& formatError, const ReadLimits& limits) {
    Json record;
    LimitedSax sax(record, limits, {}, 2);
    if (Json::sax_parse(text.begin(), text.end(), &sax, Json::input_format_t::json, true, false))
        return record;
    if (sax.limitExceeded())
        throw Error(formatError);
    throw Error(invalidJsonText());
}

void openToRead(QFile& file, const QString& path, const ReadLimits& limits) {
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(i18n::tr(QStringLiteral("import.fileUnreadable"),
                             {{QStringLiteral("file"), QDir::toNativeSeparators(path)},
                              {QStringLiteral("error"), file.errorString()}}));
    checkFileSize(file.size(), limits);
}

Json readExchangeFile(const QString& path, const QString& formatError, const ReadLimits& limits,
                      const std::function<void(std::size_t, std::size_t)>& onProgress) {
    QFile file(path);
    openToRead(file, path, limits);
    const qint64 size = file.size();
    ChunkedText text(file);
    Json root;
    LimitedSax sax(root, limits, [&] {
        // The size may change while reading: never take more than the limit.
        checkFileSize(qint64(text.consumed()), limits);
        if (onProgress)
            onProgress(text.consumed(), std::size_t(std::max<qint64>(size, 1)));
    });
    if (nlohmann::detail::parser<Json, PlainInput>(PlainInput{&text}, nullptr, true, false)
            .sax_parse(&sax, true))
        return root;
    if (sax.limitExceeded())
        throw Error(formatError);
    throw Error(invalidJsonText());
}

bool hasVersion(const Json& content) {
    const auto it = content.find("version");
    if (it == content.end() || it->is_null())
        return false;
    if (it->is_boolean())
        return it->get<bool>();
    if (it->is_number())
        return it->get<double>() != 0;
    if (it->is_string())
        return !it->get_ref<const std::string&>().empty();
    return true;
}

const std::vector<std::string>& exchangeTables() {
    static const std::vector<std::string> tables = [] {
        std::vector<std::string> names;
        for (const auto& t : currentTables())
            if (t.autoIncrement)
                names.push_back(t.name);
        return names;
    }();
    return tables;
}

const Json* tableArray(const Json& content, const std::string& name) {
    const auto it = content.find(name);
    if (it == content.end() || !it->is_array() || it->empty())
        return nullptr;
    return &*it;
}

RecordChecker::RecordChecker(QString formatError, const ReadLimits& limits)
    : m_formatError(std::move(formatError)), m_limits(limits) {}

RecordChecker::~RecordChecker() = default;

void checkRecordShape(const std::string& table, const Json& record, const QString& formatError,
                      const ReadLimits& limits) {
    if (!validRecord(table, record, limits))
        throw Error(formatError);
}

void RecordChecker::check(const std::string& table, const Json& record) {
    checkRecordShape(table, record, m_formatError, m_limits);
    const auto id = record.find("id");
    if (id != record.end() && !id->is_null() && !m_ids[table].insert(id->get<std::int64_t>()).second)
        throw Error(m_formatError);
}

TopLevel topLevelOf(const Json& content) {
    TopLevel top;
    top.isObject = content.is_object();
    if (!top.isObject)
        return top;
    top.hasVersion = hasVersion(content);
    const auto sessions = content.find("sessions");
    const auto steps = content.find("steps");
    top.sessionsIsArray = sessions != content.end() && sessions->is_array();
    top.stepsIsArray = steps != content.end() && steps->is_array();
    return top;
}

void checkTopLevel(const TopLevel& top, const QString& formatError) {
    if (!top.isObject || !top.hasVersion || !top.sessionsIsArray || !top.stepsIsArray)
        throw Error(formatError);
}

void checkExchangeContent(const Json& content, const QString& formatError, const ReadLimits& limits) {
    checkTopLevel(topLevelOf(content), formatError);
    RecordChecker checker(formatError, limits);
    for (const std::string& table : exchangeTables()) {
        const auto member = content.find(table);
        if (member == content.end() || member->is_null())
            continue;
        if (!member->is_array() || member->size() > limits.maxRecords)
            throw Error(formatError);
        for (const Json& record : *member)
            checker.check(table, record);
    }
}

} // namespace taktora::exchange

// Reads a stored step document straight into a Step, without building the
// JSON tree first: opening a session of 150 steps with their archived
// recordings reads tens of thousands of measurements. Same rules as
// stepFromJson (absent, null and wrong types alike; the last of equal keys wins).
#include "store/error.h"
#include "store/record_codec.h"

#include <optional>
#include <vector>

namespace taktora {

namespace {

using Sax = nlohmann::json_sax<Json>;

// Receives the parser's events for one step document and fills `step` as they arrive. It tracks
// nesting only by counting depth: the root object is depth 1, a root member's container is depth
// 2, each recording inside `previousRecordings` is depth 3, and a slot object is one deeper than
// its list. Any container it does not read is skipped whole by remembering the depth it opened at.
class StepReader final : public Sax {
public:
    // The result, read by stepFromDocument after parsing; a field whose stored value is absent or
    // unusable keeps its default.
    Step step;

    // Every scalar event becomes one Scalar and goes through value(); binary data counts as None,
    // like null.
    bool null() override { return value(Scalar{}); }
    bool boolean(bool v) override { return value(Scalar{Scalar::Bool, v ? 1.0 : 0.0}); }
    // Integers fill both readings: `integer` for the ids and `nr`, `number` for times and the
    // rating.
    bool number_integer(number_integer_t v) override {
        return value(Scalar{Scalar::Integer, double(v), Id(v)});
    }
    bool number_unsigned(number_unsigned_t v) override {
        return value(Scalar{Scalar::Integer, double(v), Id(v)});
    }
    // A float also fills `integer`, truncated toward zero, so an `nr` of 3.7 reads as 3.
    bool number_float(number_float_t v, const string_t&) override {
        return value(Scalar{Scalar::Float, v, Id(v)});
    }
    // Only a pointer to the parser's text is kept; value() uses it before this call returns.
    bool string(string_t& v) override { return value(Scalar{Scalar::Text, 0, 0, &v}); }
    bool binary(binary_t&) override { return value(Scalar{}); }

    // Depth 1 is always the root object. Inside a measurement list an object opens a slot and
    // resets m_slot, so no member of the previous slot carries over.
    bool start_object(std::size_t) override {
        ++m_depth;
        if (m_depth == 1)
            return true;
        if (inSlot()) {
            m_slot = Slot{};
            m_slotDepth = m_depth;
            return true;
        }
        // An object standing in for an archived recording still takes its place in
        // previousRecordings, empty, so the later archives keep their order.
        if (m_skip == 0 && !m_list && m_archivesDepth > 0 && m_depth == m_archivesDepth + 1)
            step.previousRecordings.emplace_back(); // an archive that is no list holds no times
        // Every other object is skipped, unless an enclosing container is already being skipped.
        if (m_skip == 0)
            startSkipping();
        return true;
    }
    // At the root each member clears its field first, so when a key repeats, the later value
    // replaces the earlier one even if it is unreadable.
    bool key(string_t& k) override {
        if (m_depth == 1) {
            m_field = fieldOf(k);
            resetField();
        } else if (m_depth == m_slotDepth) {
            // Slot members map to 0 delta, 1 start, 2 end, 3 excluded; -1 makes value() ignore the
            // member.
            m_slotKey = k == "deltaMs" ? 0 : k == "startMs" ? 1 : k == "endMs" ? 2 : k == "excluded" ? 3 : -1;
        }
        return true;
    }
    // Closing a slot appends it to the open list. It becomes a measurement only when `deltaMs` was
    // a number, e.g. {"deltaMs":1200,"startMs":0,"endMs":1200} gives start 0, end 1200, delta
    // 1200; without it the slot is empty, and its start, end and excluded are dropped.
    bool end_object() override {
        if (m_depth == m_slotDepth) {
            m_slotDepth = 0;
            if (m_slot.delta)
                m_list->push_back(Measurement{m_slot.start, m_slot.end, *m_slot.delta, m_slot.excluded});
            else
                m_list->push_back(std::nullopt);
        }
        endNested();
        return true;
    }
    // A list nested in a slot is skipped. At depth 2 only `measurements` and `previousRecordings`
    // are read; at depth 3 each list inside the archives becomes a new recording and the list that
    // slots go into.
    bool start_array(std::size_t) override {
        ++m_depth;
        if (m_skip > 0)
            return true;
        if (m_slotDepth > 0) {
            startSkipping();
            return true;
        }
        if (m_depth == 2 && m_field == Field::Measurements) {
            m_list = &step.measurements;
            m_listDepth = m_depth;
        } else if (m_depth == 2 && m_field == Field::Archives) {
            m_archivesDepth = m_depth;
        } else if (m_depth == 3 && m_archivesDepth == 2) {
            // previousRecordings grows only while no list is open, so m_list, pointing at its last
            // element, stays valid until end_array.
            step.previousRecordings.emplace_back();
            m_list = &step.previousRecordings.back();
            m_listDepth = m_depth;
        } else if (inSlot()) {
            m_list->push_back(std::nullopt); // a slot that is a list holds no measurement
            startSkipping();
        } else {
            startSkipping();
        }
        return true;
    }
    // Closing the open list or the archives stops reading there, so later scalars at that depth no
    // longer land in them.
    bool end_array() override {
        if (m_depth == m_listDepth) {
            m_listDepth = 0;
            m_list = nullptr;
        } else if (m_depth == m_archivesDepth) {
            m_archivesDepth = 0;
        }
        endNested();
        return true;
    }
    // Throwing here is what makes stepFromDocument throw Error on unreadable text; the message
    // carries the parser's own.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        throw Error(std::string("Unreadable step: ") + e.what());
    }

private:
    // The root member whose value is being read; Other ignores the value.
    enum class Field { Other, Id, SessionId, Nr, Name, Measurements, Archives, ValueCategory, Rating };
    struct Scalar {
        enum Kind { None, Integer, Float, Text, Bool } kind = None;
        double number = 0;
        Id integer = 0;
        string_t* text = nullptr;
    };
    // The members of the slot being read; delta stays empty until a numeric `deltaMs` arrives.
    struct Slot {
        double start = 0;
        double end = 0;
        std::optional<double> delta;
        bool excluded = false;
    };

    static Field fieldOf(const string_t& k) {
        if (k == "id")
            return Field::Id;
        if (k == "sessionId")
            return Field::SessionId;
        if (k == "nr")
            return Field::Nr;
        if (k == "name")
            return Field::Name;
        if (k == "measurements")
            return Field::Measurements;
        if (k == "previousRecordings")
            return Field::Archives;
        if (k == "valueCategory")
            return Field::ValueCategory;
        if (k == "ratingPct")
            return Field::Rating;
        return Field::Other;
    }

    // Restores the field's default before its new value is read, so an unusable value leaves the
    // same result as an absent field.
    void resetField() {
        switch (m_field) {
        case Field::Id:
            step.id = 0;
            break;
        case Field::SessionId:
            step.sessionId = 0;
            break;
        case Field::Nr:
            step.nr = 0;
            break;
        case Field::Name:
            step.name.clear();
            break;
        case Field::Measurements:
            step.measurements.clear();
            break;
        case Field::Archives:
            step.previousRecordings.clear();
            break;
        case Field::ValueCategory:
            step.valueCategory.reset();
            break;
        case Field::Rating:
            step.ratingPct.reset();
            break;
        case Field::Other:
            break;
        }
    }

    static bool isNumber(const Scalar& v) { return v.kind == Scalar::Integer || v.kind == Scalar::Float; }

    // Directly inside a measurement list, where each element is one slot.
    bool inSlot() const { return m_list && m_depth == m_listDepth + 1 && m_skip == 0 && m_slotDepth == 0; }

    // Called only while nothing is being skipped, so m_skip holds the outermost skipped depth and
    // endNested ends skipping only when that container closes.
    void startSkipping() { m_skip = m_depth; }
    void endNested() {
        if (m_skip == m_depth)
            m_skip = 0;
        --m_depth;
    }

    // Decides by position: inside a slot, as an element of a list, as an element of the archives,
    // or as a root member.
    bool value(const Scalar& v) {
        if (m_skip > 0)
            return true;
        if (m_slotDepth > 0) {
            if (m_depth == m_slotDepth && m_slotKey == 3) {
                // Only a true boolean excludes; 1 or "true" leaves the time included.
                m_slot.excluded = v.kind == Scalar::Bool && v.number != 0;
            } else if (m_depth == m_slotDepth && isNumber(v)) {
                if (m_slotKey == 0)
                    m_slot.delta = v.number;
                else if (m_slotKey == 1)
                    m_slot.start = v.number;
                else if (m_slotKey == 2)
                    m_slot.end = v.number;
            } else if (m_depth == m_slotDepth && m_slotKey >= 0) {
                // A later member of the same name that is no number replaces the earlier one.
                if (m_slotKey == 0)
                    m_slot.delta.reset();
                else if (m_slotKey == 1)
                    m_slot.start = 0;
                else
                    m_slot.end = 0;
            }
            return true;
        }
        if (m_list && m_depth == m_listDepth) {
            m_list->push_back(std::nullopt); // null, text or a number: an empty slot
            return true;
        }
        if (m_archivesDepth > 0 && m_depth == m_archivesDepth) {
            step.previousRecordings.emplace_back(); // an archive that is no list holds no times
            return true;
        }
        // A scalar document root arrives here at depth 0 and is ignored, leaving a default Step.
        if (m_depth != 1)
            return true;
        const bool number = isNumber(v);
        switch (m_field) {
        case Field::Id:
            step.id = number ? v.integer : 0;
            break;
        case Field::SessionId:
            step.sessionId = number ? v.integer : 0;
            break;
        case Field::Nr:
            step.nr = number ? int(v.integer) : 0;
            break;
        case Field::Name:
            step.name = v.kind == Scalar::Text ? toQString(*v.text) : QString();
            break;
        case Field::ValueCategory:
            if (v.kind == Scalar::Text)
                step.valueCategory = toQString(*v.text);
            else
                step.valueCategory.reset();
            break;
        case Field::Rating:
            if (number)
                step.ratingPct = v.number;
            else
                step.ratingPct.reset();
            break;
        default:
            break;
        }
        return true;
    }

    // Depth of the innermost open container, 0 before the root.
    int m_depth = 0;
    int m_skip = 0; // depth of a value being skipped, 0 when none
    Field m_field = Field::Other;
    // The list slots are appended to: step.measurements or the newest archived recording; null
    // outside one.
    MeasurementList* m_list = nullptr;
    int m_listDepth = 0;
    // 2 while inside `previousRecordings`, else 0.
    int m_archivesDepth = 0;
    int m_slotDepth = 0;
    int m_slotKey = -1;
    Slot m_slot;
};

} // namespace

// A document whose root is no object leaves every field at its default.
Step stepFromDocument(std::string_view document) {
    StepReader reader;
    Json::sax_parse(document.begin(), document.end(), &reader);
    return std::move(reader.step);
}

} // namespace taktora

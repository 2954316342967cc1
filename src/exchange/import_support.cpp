#include "exchange/import_support.h"

#include "store/text_clean.h"

#include <algorithm>
#include <memory>
#include <QDateTime>
#include <QTimeZone>

namespace taktora::exchange {
namespace {

constexpr int kNameLimit = 100;

void cleanFields(Json& record, std::initializer_list<const char*> fields) {
    if (!record.is_object())
        return;
    for (const char* field : fields) {
        const auto it = record.find(field);
        if (it != record.end() && it->is_string())
            *it = toStd(cleanText(toQString(it->get_ref<const std::string&>()), kNameLimit));
    }
}

} // namespace

void cleanRecordTexts(const std::string& table, Json& record) {
    if (table == "sessions")
        cleanFields(record, {"prozess", "mitarbeiter", "coach"});
    else if (table == "steps")
        cleanFields(record, {"name"});
}

void cleanUserTexts(Json& content) {
    for (const char* table : {"sessions", "steps"}) {
        const auto records = content.find(table);
        if (records == content.end() || !records->is_array())
            continue;
        for (Json& record : *records)
            cleanRecordTexts(table, record);
    }
}

const Json& arrayOrEmpty(const Json& content, const std::string& name) {
    static const Json empty = Json::array();
    const auto it = content.find(name);
    return (it != content.end() && it->is_array()) ? *it : empty;
}

ProgressCounter::ProgressCounter(const Progress& progress, int total)
    : m_progress(progress), m_total(total), m_every(std::max(1, total / 200)) {
    if (m_progress)
        m_progress(0, m_total);
}

void ProgressCounter::step() {
    ++m_done;
    if (m_progress && m_done % m_every == 0 && m_done < m_total)
        m_progress(m_done, m_total);
}

void ProgressCounter::finish() {
    if (m_progress)
        m_progress(m_total, m_total);
}

Progress progressPhase(const Progress& whole, int from, int to) {
    if (!whole)
        return {};
    return [whole, from, to](int done, int total) {
        const double share = total > 0 ? std::clamp(double(done) / double(total), 0.0, 1.0) : 1.0;
        whole(from + int(double(to - from) * share), kProgressScale);
    };
}

std::function<void(std::size_t, std::size_t)> byteProgress(const Progress& whole, int from, int to) {
    if (!whole)
        return {};
    auto last = std::make_shared<int>(from);
    return [whole, from, to, last](std::size_t read, std::size_t size) {
        const int now = size > 0 ? from + int(double(to - from) * double(read) / double(size)) : to;
        // Per mille already throttles: at most one call per step.
        if (now > *last) {
            *last = now;
            whole(now, kProgressScale);
        }
    };
}

QString isoTimestampUtc(std::int64_t ms) {
    // Digits spelled out by hand: independent of any locale.
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc());
    const QDate d = t.date();
    const QTime c = t.time();
    return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", d.year(), d.month(), d.day(), c.hour(),
                             c.minute(), c.second(), c.msec());
}

} // namespace taktora::exchange

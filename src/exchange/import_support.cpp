#include "exchange/import_support.h"

#include "store/text_clean.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>

namespace taktora::exchange {
namespace {

constexpr int kNameLimit = 100;

void cleanFields(Json& records, std::initializer_list<const char*> fields) {
    if (!records.is_array())
        return;
    for (Json& record : records) {
        if (!record.is_object())
            continue;
        for (const char* field : fields) {
            const auto it = record.find(field);
            if (it != record.end() && it->is_string())
                *it = toStd(cleanText(toQString(it->get_ref<const std::string&>()), kNameLimit));
        }
    }
}

} // namespace

void cleanUserTexts(Json& content) {
    if (content.contains("sessions"))
        cleanFields(content["sessions"], {"prozess", "mitarbeiter", "coach"});
    if (content.contains("steps"))
        cleanFields(content["steps"], {"name"});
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

QString isoTimestampUtc(std::int64_t ms) {
    // Digits spelled out by hand: independent of any locale.
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc());
    const QDate d = t.date();
    const QTime c = t.time();
    return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", d.year(), d.month(), d.day(), c.hour(), c.minute(),
                             c.second(), c.msec());
}

} // namespace taktora::exchange

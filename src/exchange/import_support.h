#pragma once
#include "exchange/exchange_format.h"
#include "store/json.h"

#include <QString>

#include <cstdint>

namespace taktora::exchange {

// Cleans the user texts of a file before they are stored: `prozess`,
// `mitarbeiter` and `coach` of every session and `name` of every step, where
// they are texts (tags removed, trimmed, at most 100 characters).
void cleanUserTexts(Json& content);

// The array member `name`, or an empty array.
const Json& arrayOrEmpty(const Json& content, const std::string& name);

// Reports progress about two hundred times over a run, and at its start and end.
class ProgressCounter {
public:
    ProgressCounter(const Progress& progress, int total);
    void step();
    void finish();

private:
    const Progress& m_progress;
    int m_total;
    int m_done = 0;
    int m_every;
};

// "2026-03-04T09:15:02.481Z"
QString isoTimestampUtc(std::int64_t ms);

} // namespace taktora::exchange

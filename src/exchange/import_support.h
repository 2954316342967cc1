#pragma once
#include "exchange/exchange_format.h"
#include "store/json.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <QString>

namespace taktora::exchange {

// Cleans the user texts of a file before they are stored: `prozess`,
// `mitarbeiter` and `coach` of every session and `name` of every step, where
// they are texts (tags removed, trimmed, at most 100 characters).
void cleanUserTexts(Json& content);
// The same for one record of `table` ("sessions" or "steps"; others stay as they are).
void cleanRecordTexts(const std::string& table, Json& record);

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

// File readers report per mille: a phase of the read (the bytes parsed, the
// records written) is mapped onto [from, to] of kProgressScale.
inline constexpr int kProgressScale = 1000;
Progress progressPhase(const Progress& whole, int from, int to);
// Bytes read of a file, as a phase of `whole`; one call per step of the scale at most.
std::function<void(std::size_t read, std::size_t size)> byteProgress(const Progress& whole, int from, int to);

// "2026-03-04T09:15:02.481Z"
QString isoTimestampUtc(std::int64_t ms);

} // namespace taktora::exchange

#pragma once
#include <QString>

// The duration texts of value stream maps, the same in every language.
// Rounding is half up; a rounded part that reaches 60 carries into the next
// unit, so no text ever reads "1h 60min" or "1min 60s".
namespace taktora::workflow {

// Summary line of the list: "45s", "3min", "2h", "1h 31min".
QString formatListTime(double seconds);
// Block card: as the list, but hours always with minutes ("2h 0min").
QString formatCardTime(double seconds);
// Timeline: "45s", "2min 30s", "2h", "1h 31min".
QString formatTimelineTime(double seconds);
// Value-add ratio with one decimal: "0.8%".
QString formatRatio(double percent);
// A figure as typed: at most two decimals, no trailing zeros, a point ("95", "12.5").
QString formatFigure(double value);

} // namespace taktora::workflow

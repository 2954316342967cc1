#pragma once
#include "store/records.h"

#include <QString>

#include <vector>

namespace taktora {

// Whether `session` passes the home screen's search: a blank search passes
// everything; otherwise the lower-cased text (untrimmed) must occur in the
// lower-cased process, employee or coach, or as typed in the date.
bool sessionMatchesSearch(const Session& session, const QString& search);

// The sessions that pass, in the given order.
std::vector<Session> filterSessions(const std::vector<Session>& sessions, const QString& search);

// The search field appears from this many sessions on.
inline constexpr int kSearchFromSessions = 4;

} // namespace taktora

#pragma once
#include "store/records.h"

#include <optional>
#include <QMap>
#include <QString>

namespace taktora::guidance {

// The session a page concerns: the number after "/session/", else the
// route's `sessionId` parameter; 0 when there is none.
Id sessionOfLocation(const QString& path, const QMap<QString, QString>& query);

// The label a note records for the page at `path`, in the current language:
// "Recording", "Stopwatch", "Calculator", "Coaching", or the path itself.
QString pageLabel(const QString& path);

bool isCoachingPage(const QString& path);

// The coaching question card a note belongs to; a number outside 1 to 5 is none.
std::optional<int> coachingCard(int number);

} // namespace taktora::guidance

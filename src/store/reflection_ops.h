#pragma once
#include "store/reflection.h"

namespace taktora {

class Database;

// Every write of a reflection normalises its content first: answers lose
// their tags, are trimmed and cut to 2000 characters; custom metric names
// and units likewise to 100 and 20. Measurability and metric values are
// stored unchanged. Each write leaves an audit entry ("reflection").

// The answers, custom metrics and nothing else of `content`, normalised.
Reflection normalisedContent(const Reflection& content);

// Saves a round of `content.date`. With a recording (`sessionId` not 0) it
// is always a new entry. Without one, the day's entry without a recording
// takes the new content (keeping its `createdAt`), so that each day has at
// most one such entry. Returns the id of the written entry.
Id saveReflection(Database& db, const Reflection& content);
// Replaces the content of an edited entry; its date, recording and
// `createdAt` stay, and parts the new content lacks are removed. Nothing
// happens when the entry is gone.
void updateReflection(Database& db, Id id, const Reflection& content);
// Writes one answer. False when the entry is gone.
bool setReflectionAnswer(Database& db, Id id, Question question, const QString& text);
// False when the entry is gone.
bool deleteReflection(Database& db, Id id);

} // namespace taktora

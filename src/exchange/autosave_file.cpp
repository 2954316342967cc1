#include "exchange/autosave_file.h"

#include "exchange/import_support.h"
#include "i18n/catalog.h"
#include "store/database.h"
#include "store/error.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace taktora::exchange {

namespace {

Json composed(const std::vector<RawRecord>& records, const char* keyName = "id") {
    Json out = Json::array();
    for (const RawRecord& r : records)
        out.push_back(Database::compose(keyName, r.key, r.doc));
    return out;
}

bool linksTo(const Json& snapshot, Id sessionId) {
    const auto state = snapshot.find("state");
    if (state == snapshot.end() || !state->is_object())
        return false;
    const auto link = state->find("linkedSessionId");
    return link != state->end() && link->is_number_integer() && link->get<Id>() == sessionId;
}

} // namespace

std::optional<AutosaveSnapshot> readAutosaveSnapshot(Database& db, Id sessionId, std::int64_t savedAtMs) {
    std::optional<RawRecord> session = rawRecord(db, "sessions", sessionId);
    if (!session)
        return std::nullopt;
    AutosaveSnapshot s;
    s.sessionId = sessionId;
    s.savedAtMs = savedAtMs;
    s.session = std::move(*session);
    s.steps = rawRecordsWhere(db, "steps", "sessionId", sessionId, "nr");
    s.calcSnapshots = rawRecords(db, "calcSnapshots");
    s.mudaTags = rawRecordsWhere(db, "mudaTags", "sessionId", sessionId);
    s.reflections = rawRecordsWhere(db, "reflections", "sessionId", sessionId);
    s.sessionNotes = rawRecordsWhere(db, "sessionNotes", "sessionId", sessionId);
    return s;
}

Json autosaveContent(const AutosaveSnapshot& s) {
    Json content = Json::object();
    content["version"] = 2;
    content["autosave"] = true;
    content["sessionId"] = s.sessionId;
    content["savedAt"] = toStd(isoTimestampUtc(s.savedAtMs));
    content["sessions"] = Json::array({Database::compose("id", s.session.key, s.session.doc)});
    content["steps"] = composed(s.steps);
    Json linked = Json::array();
    for (Json& snapshot : composed(s.calcSnapshots))
        if (linksTo(snapshot, s.sessionId))
            linked.push_back(std::move(snapshot));
    content["calcSnapshots"] = std::move(linked);
    content["auditLog"] = Json::array();
    content["mudaTags"] = composed(s.mudaTags);
    content["reflections"] = composed(s.reflections);
    content["sessionNotes"] = composed(s.sessionNotes);
    return content;
}

Json autosaveContent(Database& db, Id sessionId, std::int64_t savedAtMs) {
    const auto snapshot = readAutosaveSnapshot(db, sessionId, savedAtMs);
    if (!snapshot)
        throw Error(i18n::tr(QStringLiteral("export.sessionNotFound"),
                             {{QStringLiteral("id"), qlonglong(sessionId)}}));
    return autosaveContent(*snapshot);
}

QString autosaveFileName(Id sessionId) {
    return QStringLiteral("Taktora_Session_%1_autosave.json").arg(sessionId);
}

AutosaveWriteResult writeAutosaveFile(const QString& folder, const QString& fileName,
                                      const QByteArray& content) {
    using Outcome = AutosaveWriteResult::Outcome;
    const QFileInfo dir(folder);
    if (!dir.exists() || !dir.isDir())
        return {Outcome::FolderMissing, {}};
    if (!dir.isWritable())
        return {Outcome::PermissionDenied, {}};
    QSaveFile file(QDir(folder).filePath(fileName));
    if (!file.open(QIODevice::WriteOnly))
        return {file.error() == QFileDevice::PermissionsError ? Outcome::PermissionDenied : Outcome::Failed,
                file.errorString()};
    if (file.write(content) != content.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return {Outcome::Failed, reason};
    }
    if (!file.commit())
        return {Outcome::Failed, file.errorString()};
    return {};
}

} // namespace taktora::exchange

#include "exchange/autosave_file.h"

#include "exchange/import_support.h"
#include "exchange/session_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace taktora::exchange {

Json autosaveContent(Database& db, Id sessionId, std::int64_t savedAtMs) {
    const Json records = sessionFileContent(db, sessionId, savedAtMs);
    Json content = Json::object();
    content["version"] = 2;
    content["autosave"] = true;
    content["sessionId"] = sessionId;
    content["savedAt"] = toStd(isoTimestampUtc(savedAtMs));
    for (const char* member :
         {"sessions", "steps", "calcSnapshots", "auditLog", "mudaTags", "reflections", "sessionNotes"})
        content[member] = records.at(member);
    return content;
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

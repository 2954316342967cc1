/*
 * Writes files in one step through QSaveFile and turns any failure into a translated error naming
 * the file. writeToPath runs a format's write, then the save, then the format's hand-over note.
 */
#include "exchange/save_file.h"

#include "exchange/exchange_format.h"
#include "i18n/catalog.h"
#include "store/error.h"

#include <QDir>
#include <QSaveFile>

namespace taktora::exchange {
namespace {

[[noreturn]] void failSave(const QString& path, const QString& reason) {
    throw Error(i18n::tr(
        QStringLiteral("export.saveFailed"),
        {{QStringLiteral("file"), QDir::toNativeSeparators(path)}, {QStringLiteral("error"), reason}}));
}

} // namespace

void saveFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        failSave(path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        // The reason is read before cancelWriting so the error describes the failed write;
        // cancelling means the commit never replaces the target.
        const QString reason = file.errorString();
        file.cancelWriting();
        failSave(path, reason);
    }
    // The target is replaced only by the commit; until then the old file stays.
    if (!file.commit())
        failSave(path, file.errorString());
}

QByteArray jsonFileBytes(const Json& content) {
    // Stored texts are valid UTF-8; replace rather than fail should one not be.
    const std::string text = content.dump(2, ' ', false, Json::error_handler_t::replace);
    // The dump uses ensure_ascii false, so non-ASCII text stays as UTF-8 bytes rather than
    // escapes.
    return QByteArray(text.data(), qsizetype(text.size()));
}

void writeToPath(const ExchangeFormat& format, Database& db, const QString& path,
                 std::optional<Id> sessionId) {
    const WrittenFile file = format.write(db, sessionId);
    saveFile(path, file.bytes);
    // Reached only when saving succeeded, so a failed save leaves no hand-over note.
    format.noteHandedOver(db, file);
}

} // namespace taktora::exchange

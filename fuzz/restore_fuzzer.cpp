// Restore from arbitrary bytes. Besides crashes it checks that whatever the
// restore accepts, the backup of the result is accepted again, and that a
// second round trip changes no table.
#include "fuzz_store.h"

#include "exchange/backup_format.h"
#include "exchange/save_file.h"

#include <string_view>

using namespace taktora;
using namespace taktora::exchange;

namespace {

Json tablesOf(Database& db) {
    Json content = backupContent(db, 0);
    content.erase("auditLog");
    return content;
}

Json reparsed(Database& db, const ReadLimits& limits) {
    const QByteArray bytes = jsonFileBytes(backupContent(db, 0));
    return parseLimitedJson(std::string_view(bytes.constData(), size_t(bytes.size())), invalidBackupText(), limits);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::FuzzStore store;
    Database& db = *store.db;
    store.empty();
    // The restore adds audit entries: the backups it writes must fit the
    // reader's limits with room to spare.
    const ReadLimits limits = fuzz::fuzzLimits();
    ReadLimits roomy = limits;
    roomy.maxRecords *= 4;
    try {
        Json content = parseLimitedJson(std::string_view(reinterpret_cast<const char*>(data), size), invalidBackupText(),
                                        limits);
        restoreBackup(db, std::move(content), {}, limits);
    } catch (const Error&) {
        return 0;
    }
    try {
        restoreBackup(db, reparsed(db, roomy), {}, roomy);
        const Json once = tablesOf(db);
        restoreBackup(db, reparsed(db, roomy), {}, roomy);
        if (tablesOf(db) != once)
            fuzz::violated("restoring a backup of a restored store changed a table");
    } catch (const Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        fuzz::violated("the backup of a restored store was refused");
    }
    return 0;
}

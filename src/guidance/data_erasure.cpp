#include "guidance/data_erasure.h"

#include "store/erase_all.h"

#include <exception>
#include <QDebug>

namespace taktora::guidance {

std::optional<QString> eraseAllData(Database& db, Preferences& prefs) {
    try {
        eraseAllRecords(db);
        // Only after the commit: a failed erase must not leave the records
        // without the settings that arrange them.
        eraseProgramPreferences(prefs);
        return std::nullopt;
    } catch (const std::exception& e) {
        const QString message = QString::fromUtf8(e.what());
        qWarning().noquote() << "[DeleteAll] Error:" << message;
        return message;
    }
}

} // namespace taktora::guidance

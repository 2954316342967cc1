/*
 * Names the application to Qt and builds per-user file locations from Qt's standard paths. The
 * data folder is created whenever it is asked for.
 */
#include "store/paths.h"

#include "store/identity.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace taktora::paths {

void applyIdentity() {
    QCoreApplication::setOrganizationName(QString::fromLatin1(identity::kOrganization));
    QCoreApplication::setApplicationName(QString::fromLatin1(identity::kApplicationId));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(identity::kVersion));
}

QString dataDir() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Runs on every call; a folder that already exists is left as it is.
    QDir().mkpath(dir);
    return dir;
}

QString databaseFile() {
    return dataDir() + QStringLiteral("/kata-db.sqlite");
}

QString preferencesFile() {
    return dataDir() + QStringLiteral("/preferences.ini");
}

QString documentsFolder() {
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // writableLocation returns an empty string when the platform has no documents folder, so the
    // home folder is used instead.
    return docs.isEmpty() ? QDir::homePath() : docs;
}

} // namespace taktora::paths

/*
 * Builds the end messages of a restore or an import from the translation catalog.
 */
#include "exchange/read_messages.h"

#include "i18n/catalog.h"

namespace taktora::exchange {
namespace {

// Passes count as the named argument count, in the session context, so the catalog can pick the
// phrase's plural form.
QString counted(const char* key, int count) {
    return i18n::tr(QString::fromLatin1(key), {{QStringLiteral("count"), count}}, QStringLiteral("session"));
}

} // namespace

QString restoreSuccessText(const ReadSummary& counts) {
    // One phrase per count, so that each takes its own plural form.
    return i18n::tr(QStringLiteral("home.restoreSuccess"),
                    {{QStringLiteral("sessions"), counted("home.restoredSessions", counts.sessions)},
                     {QStringLiteral("steps"), counted("home.restoredSteps", counts.steps)},
                     {QStringLiteral("snapshots"), counted("home.restoredSnapshots", counts.snapshots)}},
                    QStringLiteral("session"));
}

// Only the sessions added are counted, and no context is passed.
QString importSuccessText(const ReadSummary& added) {
    return i18n::tr(QStringLiteral("import.success"), {{QStringLiteral("count"), added.sessions}});
}

// The translated heading and the untranslated message are joined by one space.
QString restoreFailedText(const QString& message) {
    return i18n::tr(QStringLiteral("import.restoreFailed")) + QLatin1Char(' ') + message;
}

QString importFailedText(const QString& message) {
    return i18n::tr(QStringLiteral("import.failed")) + QLatin1Char(' ') + message;
}

} // namespace taktora::exchange

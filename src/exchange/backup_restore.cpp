#include "exchange/backup_restore.h"

#include "exchange/chunked_input.h"
#include "exchange/import_support.h"
#include "exchange/record_pipeline.h"
#include "exchange/record_stream.h"
#include "i18n/catalog.h"
#include "store/audit.h"
#include "store/database.h"
#include "store/error.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace taktora::exchange {
namespace {

int tableIndex(const std::string& table) {
    const auto& tables = exchangeTables();
    return int(std::find(tables.begin(), tables.end(), table) - tables.begin());
}

// Checks and cleans one record and turns it into the document the store keeps.
PreparedRecord prepareRecord(int table, Json record, const ReadLimits& limits) {
    const std::string& name = exchangeTables()[std::size_t(table)];
    checkRecordShape(name, record, invalidBackupText(), limits);
    cleanRecordTexts(name, record);
    PreparedRecord out;
    out.table = table;
    if (const auto id = record.find("id"); id != record.end()) {
        if (!id->is_null())
            out.id = id->get<Id>();
        record.erase(id);
    }
    if (name == "steps")
        if (const auto sid = record.find("sessionId"); sid != record.end() && sid->is_number_integer())
            out.sessionId = sid->get<Id>();
    out.doc = record.dump();
    return out;
}

// Collects prepared records in file order: no key twice in a table, and the counts.
class Collector {
public:
    explicit Collector(PreparedRestore& target) : m_target(target), m_ids(exchangeTables().size()) {}

    void add(PreparedRecord&& record) {
        if (record.id && !m_ids[std::size_t(record.table)].insert(*record.id).second)
            throw Error(invalidBackupText());
        const std::string& table = exchangeTables()[std::size_t(record.table)];
        ReadSummary& counts = m_target.counts;
        if (table == "sessions")
            ++counts.sessions;
        else if (table == "steps")
            ++counts.steps;
        else if (table == "calcSnapshots")
            ++counts.snapshots;
        else if (table == "auditLog")
            ++counts.auditEntries;
        m_target.records->append(record.table, record.id, record.sessionId, record.doc);
    }

private:
    PreparedRestore& m_target;
    std::vector<std::unordered_set<Id>> m_ids;
};

std::shared_ptr<PreparedRestore> emptyRestore() {
    auto prepared = std::make_shared<PreparedRestore>();
    prepared->records = std::make_unique<RecordSpool>();
    return prepared;
}

// The store keeps a record's document beside its key; the prepared document
// goes in as it is, through the statement the store itself uses.
sql::Statement& insertStatement(Database& db, const std::string& table) {
    const TableSpec& def = tableSpec(table);
    return db.statement("INSERT INTO " + sql::quoteIdent(table) + " (" + sql::quoteIdent(def.key) +
                        ", doc) VALUES (?1, ?2)");
}

void logRestore(Database& db, const ReadSummary& counts) {
    logChange(db, "session", 0, "create", nullptr,
              Json{{"operation", "backup-restore"},
                   {"sessionsRestored", counts.sessions},
                   {"stepsRestored", counts.steps}});
}

} // namespace

QString invalidBackupText() {
    return QStringLiteral("Ungültiges Backup-Format");
}

std::shared_ptr<PreparedRestore> readBackupFile(const QString& path, const Progress& progress,
                                                const ReadLimits& limits) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(i18n::tr(QStringLiteral("import.fileUnreadable"),
                             {{QStringLiteral("file"), QDir::toNativeSeparators(path)},
                              {QStringLiteral("error"), file.errorString()}}));
    const qint64 size = file.size();
    checkFileSize(size, limits);
    const auto onBytes = byteProgress(progress, 0, kProgressScale);
    if (progress)
        progress(0, kProgressScale);

    auto prepared = emptyRestore();
    Collector collector(*prepared);
    RecordPipeline pipeline(
        [&](int table, const std::string& text) {
            return prepareRecord(table, parseRecordText(text, invalidBackupText(), limits), limits);
        },
        [&](PreparedRecord&& record) { collector.add(std::move(record)); });

    ChunkedText text(file);
    std::exception_ptr frameFailure;
    TopLevel top;
    try {
        top = readExchangeFrame(text, invalidBackupText(), limits,
                                [&](const std::string& table, std::string&& record, std::size_t) {
                                    if (text.consumed() > std::size_t(limits.maxFileBytes))
                                        checkFileSize(qint64(text.consumed()), limits);
                                    if (onBytes)
                                        onBytes(text.consumed(), std::size_t(std::max<qint64>(size, 1)));
                                    return pipeline.add(tableIndex(table), std::move(record));
                                });
    } catch (const FrameStopped&) {
        // A record failed: its error is the first in the file.
    } catch (...) {
        frameFailure = std::current_exception();
    }
    // Records come before the place where the frame failed: their failure wins.
    pipeline.finish();
    if (frameFailure)
        std::rethrow_exception(frameFailure);
    checkTopLevel(top, invalidBackupText());
    if (progress)
        progress(kProgressScale, kProgressScale);
    return prepared;
}

std::shared_ptr<PreparedRestore> prepareRestore(Json content, const ReadLimits& limits) {
    checkTopLevel(topLevelOf(content), invalidBackupText());
    auto prepared = emptyRestore();
    Collector collector(*prepared);
    for (const std::string& table : exchangeTables()) {
        const auto member = content.find(table);
        if (member == content.end() || member->is_null())
            continue;
        if (!member->is_array() || member->size() > limits.maxRecords)
            throw Error(invalidBackupText());
        for (Json& record : *member)
            collector.add(prepareRecord(tableIndex(table), std::move(record), limits));
    }
    return prepared;
}

ReadSummary applyRestore(Database& db, PreparedRestore& prepared, const Progress& progress) {
    const std::vector<std::string>& tables = exchangeTables();
    const int sessionsTable = tableIndex("sessions");
    const int stepsTable = tableIndex("steps");
    ProgressCounter counter(progress, int(prepared.records->size()));
    std::unordered_set<Id> sessionIds;
    std::vector<std::pair<Id, Id>> steps; // id, session id (0: none)
    db.transaction(tables, [&] {
        for (const std::string& table : tables)
            db.clear(table);
        std::vector<sql::Statement*> inserts(tables.size(), nullptr);
        RecordSpool::Reader reader(*prepared.records);
        SpooledRecord record;
        while (reader.next(record)) {
            const std::string& table = tables[std::size_t(record.table)];
            Id id = 0;
            if (record.id) {
                sql::Statement*& insert = inserts[std::size_t(record.table)];
                if (!insert)
                    insert = &insertStatement(db, table);
                insert->bind(1, *record.id).bind(2, record.doc);
                db.countWrite();
                insert->run();
                id = *record.id;
            } else {
                // Rare: the store chooses the next free key.
                id = db.insert(table, Json::parse(record.doc));
            }
            if (record.table == sessionsTable)
                sessionIds.insert(id);
            else if (record.table == stepsTable)
                steps.emplace_back(id, record.sessionId.value_or(0));
            counter.step();
        }
        // A step whose session is not in the file would never be shown: it goes.
        for (const auto& [id, sessionId] : steps)
            if (!sessionIds.count(sessionId))
                db.remove("steps", id);
    });
    counter.finish();
    logRestore(db, prepared.counts);
    return prepared.counts;
}

ReadSummary restoreBackup(Database& db, Json content, const Progress& progress, const ReadLimits& limits) {
    const auto prepared = prepareRestore(std::move(content), limits);
    return applyRestore(db, *prepared, progress);
}

ReadSummary restoreBackupFile(Database& db, const QString& path, const Progress& progress,
                              const ReadLimits& limits) {
    // Reading takes most of the time.
    constexpr int kRead = kProgressScale * 4 / 5;
    const auto prepared = readBackupFile(path, progressPhase(progress, 0, kRead), limits);
    return applyRestore(db, *prepared, progressPhase(progress, kRead, kProgressScale));
}

} // namespace taktora::exchange

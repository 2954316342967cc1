#include "exchange/backup_restore.h"

#include "exchange/chunked_input.h"
#include "exchange/import_support.h"
#include "exchange/record_pipeline.h"
#include "exchange/record_stream.h"
#include "store/audit.h"
#include "store/database.h"
#include "store/error.h"

#include <algorithm>
#include <functional>
#include <QFile>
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

// The store keeps a record's document beside its key; the prepared document
// goes in as it is, through the statement the store itself uses.
sql::Statement& insertStatement(Database& db, const std::string& table) {
    const TableSpec& def = tableSpec(table);
    return db.statement("INSERT INTO " + sql::quoteIdent(table) + " (" + sql::quoteIdent(def.key) +
                        ", doc) VALUES (?1, ?2)");
}

// Stores the prepared records as they come, in file order, inside the
// restore's transaction: no key twice in a table, and the counts.
class RestoreWriter {
public:
    explicit RestoreWriter(Database& db)
        : m_db(db), m_ids(exchangeTables().size()), m_inserts(exchangeTables().size(), nullptr) {}

    void add(PreparedRecord&& record) {
        const std::size_t table = std::size_t(record.table);
        if (record.id && !m_ids[table].insert(*record.id).second)
            throw Error(invalidBackupText());
        const std::string& name = exchangeTables()[table];
        Id id = 0;
        if (record.id) {
            sql::Statement*& insert = m_inserts[table];
            if (!insert)
                insert = &insertStatement(m_db, name);
            insert->bind(1, *record.id).bind(2, record.doc);
            m_db.countWrite();
            insert->run();
            id = *record.id;
        } else {
            // Rare: the store chooses the next free key.
            id = m_db.insert(name, Json::parse(record.doc));
        }
        if (name == "sessions") {
            ++m_counts.sessions;
            m_sessionIds.insert(id);
        } else if (name == "steps") {
            ++m_counts.steps;
            m_steps.emplace_back(id, record.sessionId.value_or(0));
        } else if (name == "calcSnapshots") {
            ++m_counts.snapshots;
        } else if (name == "auditLog") {
            ++m_counts.auditEntries;
        }
    }

    // A step whose session is not in the file would never be shown: it goes.
    // The counts still include it.
    ReadSummary finish() {
        for (const auto& [id, sessionId] : m_steps)
            if (!m_sessionIds.count(sessionId))
                m_db.remove("steps", id);
        return m_counts;
    }

private:
    Database& m_db;
    std::vector<std::unordered_set<Id>> m_ids;
    std::vector<sql::Statement*> m_inserts;
    std::unordered_set<Id> m_sessionIds;
    std::vector<std::pair<Id, Id>> m_steps; // id, session id (0: none)
    ReadSummary m_counts;
};

// Replaces every table with what `fill` hands the writer, in one transaction;
// the audit entry follows the commit.
ReadSummary replaceAll(Database& db, const std::function<void(RestoreWriter&)>& fill) {
    const std::vector<std::string>& tables = exchangeTables();
    ReadSummary counts;
    db.transaction(tables, [&] {
        for (const std::string& table : tables)
            db.clear(table);
        RestoreWriter writer(db);
        fill(writer);
        counts = writer.finish();
    });
    logChange(db, "session", 0, "create", nullptr,
              Json{{"operation", "backup-restore"},
                   {"sessionsRestored", counts.sessions},
                   {"stepsRestored", counts.steps}});
    return counts;
}

} // namespace

QString invalidBackupText() {
    return QStringLiteral("Ungültiges Backup-Format");
}

ReadSummary restoreBackup(Database& db, Json content, const Progress& progress, const ReadLimits& limits) {
    checkTopLevel(topLevelOf(content), invalidBackupText());
    int total = 0;
    for (const std::string& table : exchangeTables()) {
        const auto member = content.find(table);
        if (member == content.end() || member->is_null())
            continue;
        if (!member->is_array() || member->size() > limits.maxRecords)
            throw Error(invalidBackupText());
        total += int(member->size());
    }
    ProgressCounter counter(progress, total);
    const ReadSummary counts = replaceAll(db, [&](RestoreWriter& writer) {
        for (const std::string& table : exchangeTables()) {
            const auto member = content.find(table);
            if (member == content.end() || member->is_null())
                continue;
            for (Json& record : *member) {
                writer.add(prepareRecord(tableIndex(table), std::move(record), limits));
                counter.step();
            }
        }
    });
    counter.finish();
    return counts;
}

ReadSummary restoreBackupFile(Database& db, const QString& path, const Progress& progress,
                              const ReadLimits& limits) {
    QFile file;
    openToRead(file, path, limits);
    const qint64 size = file.size();
    const auto onBytes = byteProgress(progress, 0, kProgressScale);
    if (progress)
        progress(0, kProgressScale);

    // Records are checked on worker threads while this thread reads on and
    // stores the finished ones, so reading and storing overlap.
    const ReadSummary counts = replaceAll(db, [&](RestoreWriter& writer) {
        RecordPipeline pipeline(
            [&](int table, const std::string& text) {
                return prepareRecord(table, parseRecordText(text, invalidBackupText(), limits), limits);
            },
            [&](PreparedRecord&& record) { writer.add(std::move(record)); });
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
    });
    if (progress)
        progress(kProgressScale, kProgressScale);
    return counts;
}

} // namespace taktora::exchange

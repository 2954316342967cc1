#pragma once
#include "exchange/file_checks.h"
#include "store/database.h"
#include "store/preferences.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace taktora::fuzz {

// One store for the whole run, emptied before every input: opening a fresh
// database per input would cost more than the reading under test.
struct FuzzStore {
    int argc = 1;
    char name[5] = "fuzz";
    char* argv[2] = {name, nullptr};
    QCoreApplication app{argc, argv};
    // Memory-backed when the system has it: the store is written for every input.
    QTemporaryDir dir{QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/taktora-fuzz-XXXXXX")
                                                                 : QDir::tempPath() + QStringLiteral("/taktora-fuzz-XXXXXX")};
    Preferences prefs{dir.filePath(QStringLiteral("prefs.ini"))};
    std::unique_ptr<Database> db = Database::open(dir.filePath(QStringLiteral("fuzz.sqlite")), &prefs);

    void empty() {
        std::vector<std::string> tables;
        for (const auto& t : currentTables())
            tables.push_back(t.name);
        db->transaction(tables, [&] {
            for (const auto& t : tables)
                db->clear(t);
        });
    }
};

// Small limits: the fuzzer reaches their edges with short inputs.
inline exchange::ReadLimits fuzzLimits() {
    exchange::ReadLimits limits;
    limits.maxFileBytes = 1 << 20;
    limits.maxDepth = 24;
    limits.maxRecords = 2'000;
    limits.maxListLength = 500;
    limits.maxSlots = 200;
    limits.maxArchives = 20;
    limits.maxTextBytes = 4'000;
    return limits;
}

[[noreturn]] inline void violated(const char* what) {
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
}

} // namespace taktora::fuzz

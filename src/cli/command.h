#pragma once
#include <functional>
#include <memory>
#include <QStringList>
#include <vector>

namespace taktora {
class Database;
}

namespace taktora::cli {

// One sub-command of taktora-cli. Each command registers itself from its own file.
struct Command {
    const char* name;
    const char* usage;   // arguments, e.g. "FILE"
    const char* summary; // one line for the help text
    std::function<int(const QStringList& args)> run;
};

std::vector<Command>& registry();

struct Registration {
    explicit Registration(Command command) { registry().push_back(std::move(command)); }
};

// The user's database, opened and upgraded as the program would.
std::unique_ptr<Database> openStore();
// Prints to standard output / standard error in UTF-8.
void out(const QString& text);
void err(const QString& text);

} // namespace taktora::cli

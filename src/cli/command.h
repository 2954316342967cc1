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
    // Drawing text needs fonts, which only a GUI application object provides.
    bool drawsText = false;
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

// Takes "--lang CODE" out of `args` and switches the catalogs to CODE, else to
// the stored language. False when "--lang" comes without a code.
bool takeLanguage(QStringList& args);

} // namespace taktora::cli

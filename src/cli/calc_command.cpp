/*
 * Implements "calc": reads a calculator state from a JSON file, merges it with demoState(), and
 * prints the computed results for ist, ziel and investment as indented JSON. Its messages are
 * fixed English text rather than catalog text, and it never opens the database.
 */
#include "calculator/calc_formulas.h"
#include "calculator/calc_state.h"
#include "cli/command.h"
#include "store/error.h"

#include <QFile>

namespace taktora::cli {
namespace {

// A calculator state is a few kilobytes; anything far larger is not one.
constexpr qint64 kMaxStateBytes = 16 * 1024 * 1024;

int calcCommand(const QStringList& args) {
    if (args.size() != 1) {
        err(QStringLiteral("Usage: taktora-cli calc FILE\n"));
        return 2;
    }
    QFile file(args.front());
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Cannot read %1: %2").arg(args.front(), file.errorString()));
    // The size is checked before readAll, so a file above the 16 MiB limit is never loaded into
    // memory.
    if (file.size() > kMaxStateBytes)
        throw Error(QStringLiteral("%1 is too large for a calculator state").arg(args.front()));
    const QByteArray bytes = file.readAll();

    Json stored;
    try {
        // A parse failure becomes an Error that names the file and carries the parser's message.
        stored = Json::parse(bytes.constBegin(), bytes.constEnd());
    } catch (const Json::parse_error& e) {
        throw Error(
            QStringLiteral("%1 is not valid JSON: %2").arg(args.front(), QString::fromUtf8(e.what())));
    }
    // Valid JSON such as an array or a number passes parsing but is rejected here.
    if (!stored.is_object())
        throw Error(QStringLiteral("%1 does not hold a calculator state (a JSON object)").arg(args.front()));

    const calc::CalcState state = calc::mergeStoredState(stored, calc::demoState());
    Json result = Json::object();
    result["ist"] = calc::toJson(calc::computeCondition(state.ist));
    result["ziel"] = calc::toJson(calc::computeCondition(state.ziel));
    result["investment"] = calc::toJson(calc::computeInvestment(state));
    // dump(2) indents nested values by two spaces.
    out(toQString(result.dump(2)) + QLatin1Char('\n'));
    return 0;
}

const Registration registration{
    {"calc", "FILE", "results of a calculator state (as stored under kata-calc-state) as JSON", calcCommand}};

} // namespace
} // namespace taktora::cli

#pragma once
#include <QString>

#include <stdexcept>
#include <string>

namespace taktora {

// The one error type of the program: a readable message that a page shows in
// a toast, or the command-line tool prints.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
    explicit Error(const char* message) : std::runtime_error(message) {}
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace taktora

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

// A database file that cannot be opened, with the reason in plain words.
class OpenError : public Error {
public:
    OpenError(const QString& file, const QString& reason)
        : Error(QStringLiteral("Cannot open %1: %2").arg(file, reason)), m_file(file), m_reason(reason) {}
    QString file() const { return m_file; }
    QString reason() const { return m_reason; }

private:
    QString m_file;
    QString m_reason;
};

} // namespace taktora

#pragma once
#include <nlohmann/json.hpp>
#include <QString>

namespace taktora {

// Every file and every stored value keeps its member order.
using Json = nlohmann::ordered_json;

inline QString toQString(const std::string& s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}
inline std::string toStd(const QString& s) {
    return s.toStdString();
}

} // namespace taktora

namespace taktora {

// Whole numbers are written without a fraction ("1234", not "1234.0").
inline Json jsonNumber(double value) {
    if (value == static_cast<double>(static_cast<std::int64_t>(value)) && value > -9.0e15 && value < 9.0e15)
        return static_cast<std::int64_t>(value);
    return value;
}

} // namespace taktora

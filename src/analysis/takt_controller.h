#pragma once
#include "store/records.h"

#include <optional>
#include <QObject>
#include <QString>

namespace taktora {
class Database;
}

namespace taktora::analysis {

// The takt panel's input: a typed takt is stored with the recording when it
// is a number above 0; anything else stores nothing.
class TaktController : public QObject {
    Q_OBJECT
public:
    explicit TaktController(Database& db, QObject* parent = nullptr);

    void setSession(Id sessionId, std::optional<double> storedTaktSec);
    // The stored takt when it is above 0.
    std::optional<double> storedTakt() const { return m_stored; }
    // Returns whether the text was stored.
    bool commit(const QString& text);

Q_SIGNALS:
    void writeFailed(const QString& message);

private:
    Database& m_db;
    Id m_session = 0;
    std::optional<double> m_stored;
};

} // namespace taktora::analysis

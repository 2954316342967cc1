#pragma once
#include <functional>
#include <optional>
#include <QString>
#include <QStringList>

// Default step names ("Schritt 3", "Krok 4") are shown in the current
// language; the stored name never changes.
namespace taktora {

// The default step word of every supported language.
const QStringList& defaultStepWords();

// The number of a name made of a default step word, exactly one blank and
// digits only; nullopt for every other name.
std::optional<qint64> defaultStepNumber(const QString& name);

// `defaultText` gives the current language's default text for a number
// (the catalog's "Step {{nr}}"); every other name is returned as stored.
QString displayStepName(const QString& name, const std::function<QString(qint64 nr)>& defaultText);
// The same with the catalog's "recording:times.stepDefault" of the current language.
QString displayStepName(const QString& name);

} // namespace taktora

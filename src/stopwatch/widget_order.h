#pragma once
#include <QString>
#include <QStringList>

namespace taktora {

class Preferences;

// The order of the stopwatch page's three widgets ("steps", "results", "analyse").
namespace widget_order {

const QStringList& defaultOrder();
// A stored value counts only as a JSON array of exactly the three ids; anything else is the default.
QStringList parse(const QString& stored);
QString serialise(const QStringList& order);
// Dropping `dragged` on `target`: it leaves its place and takes the target's.
QStringList move(const QStringList& order, const QString& dragged, const QString& target);

QStringList load(const Preferences& prefs);
void save(Preferences& prefs, const QStringList& order);

} // namespace widget_order
} // namespace taktora

#include "stopwatch/widget_order.h"

#include "store/json.h"
#include "store/preferences.h"

namespace taktora::widget_order {

const QStringList& defaultOrder() {
    static const QStringList order{QStringLiteral("steps"), QStringLiteral("results"),
                                   QStringLiteral("analyse")};
    return order;
}

QStringList parse(const QString& stored) {
    const Json doc = Json::parse(toStd(stored), nullptr, false);
    if (!doc.is_array() || doc.size() != 3)
        return defaultOrder();
    QStringList order;
    for (const Json& v : doc)
        order.append(v.is_string() ? toQString(v.get<std::string>()) : QString());
    for (const QString& id : defaultOrder())
        if (!order.contains(id))
            return defaultOrder();
    return order;
}

QString serialise(const QStringList& order) {
    Json list = Json::array();
    for (const QString& id : order)
        list.push_back(toStd(id));
    return toQString(list.dump());
}

QStringList move(const QStringList& order, const QString& dragged, const QString& target) {
    const int from = order.indexOf(dragged);
    const int to = order.indexOf(target);
    if (from < 0 || to < 0 || from == to)
        return order;
    QStringList out = order;
    out.removeAt(from);
    out.insert(to, dragged);
    return out;
}

QStringList load(const Preferences& prefs) {
    return parse(prefs.value(PrefKey::TimesWidgetOrder).value_or(QString()));
}

void save(Preferences& prefs, const QStringList& order) {
    prefs.setValue(PrefKey::TimesWidgetOrder, serialise(order));
}

} // namespace taktora::widget_order

/*
 * Reads and writes the dashboard arrangement kept in four preference entries: the widget order,
 * the hidden ids, a JSON object of user widget configurations keyed by id, and the KPI selection.
 * Readers never fail; unreadable text gives the built-in order, an empty list, an empty object or
 * nullopt. Each change is built on copies, written through commit and assigned to the members only
 * after commit returns, so a throw leaves the members as they were. m_widgetsJson keeps the stored
 * object whole, and m_widgets is the parsed view rebuilt from it.
 */
#include "analysis/dashboard_layout.h"

#include "store/clock.h"
#include "store/error.h"
#include "store/preferences.h"

#include <algorithm>
#include <QUuid>

namespace taktora::analysis {
namespace {

const QString kUserPrefix = QStringLiteral("dyn_");

// Parses without exceptions, so both a missing entry and malformed text give nullopt.
std::optional<Json> parse(const std::optional<QString>& stored) {
    if (!stored)
        return std::nullopt;
    Json j = Json::parse(stored->toStdString(), nullptr, false);
    if (j.is_discarded())
        return std::nullopt;
    return j;
}

// A JSON array of texts; nullopt for anything else.
std::optional<QStringList> textArray(const std::optional<QString>& stored) {
    const auto j = parse(stored);
    if (!j || !j->is_array())
        return std::nullopt;
    QStringList out;
    // A single non-text element rejects the whole list. A repeated id is kept once, at its first
    // place.
    for (const auto& v : *j) {
        if (!v.is_string())
            return std::nullopt;
        const QString id = toQString(v.get<std::string>());
        if (!out.contains(id))
            out << id;
    }
    return out;
}

QString writeList(const QStringList& ids) {
    Json j = Json::array();
    for (const auto& id : ids)
        j.push_back(toStd(id));
    return toQString(j.dump());
}

std::optional<QString> text(const Json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_string())
        return std::nullopt;
    return toQString(it->get<std::string>());
}

Json toJson(const WidgetChart& c) {
    return Json{{"chartType", toStd(c.chartType)}, {"xAxis", toStd(c.xAxis)}, {"yAxis", toStd(c.yAxis)}};
}

Json toJson(const QStringList& list) {
    Json j = Json::array();
    for (const auto& s : list)
        j.push_back(toStd(s));
    return j;
}

// A method widget's id depends only on its method, so adding the same method twice produces an id
// that is already taken. Other types get the type followed by eight characters of a fresh UUID, as
// in dyn_table_ plus those eight.
QString newUserId(const UserWidget& config) {
    if (config.type == QLatin1String("method"))
        return kUserPrefix + QStringLiteral("method_") + config.methodId;
    const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
    return kUserPrefix + config.type + QLatin1Char('_') + uuid;
}

} // namespace

struct DashboardLayout::Write {
    PrefKey key;
    std::optional<QString> value; // nullopt deletes the entry
};

const QStringList& builtInWidgets() {
    static const QStringList ids{widget::kHeader,    widget::kKpis,  widget::kKpiTable, widget::kBarChart,
                                 widget::kSparkline, widget::kGauge, widget::kCoaching};
    return ids;
}

bool isUserWidget(const QString& id) {
    return id.startsWith(kUserPrefix);
}

const QStringList& dashboardKpiKeys() {
    static const QStringList keys{QStringLiteral("oee"),
                                  QStringLiteral("kundentaktSec"),
                                  QStringLiteral("swip"),
                                  QStringLiteral("stoerzeitMin"),
                                  QStringLiteral("mitarbeiterProTag"),
                                  QStringLiteral("nwzz"),
                                  QStringLiteral("nettoArbeitszeitMin"),
                                  QStringLiteral("durchlaufzeitMin"),
                                  QStringLiteral("produktivitaet")};
    return keys;
}

// A stored order that lacks any built-in id is dropped in favour of the default. Extra ids, user
// widgets among them, are kept.
QStringList readWidgetOrder(const std::optional<QString>& stored) {
    const auto ids = textArray(stored);
    if (!ids)
        return builtInWidgets();
    for (const auto& id : builtInWidgets())
        if (!ids->contains(id))
            return builtInWidgets();
    return *ids;
}

QStringList readIdList(const std::optional<QString>& stored) {
    return textArray(stored).value_or(QStringList{});
}

Json readWidgetsObject(const std::optional<QString>& stored) {
    const auto j = parse(stored);
    if (!j || !j->is_object())
        return Json::object();
    Json out = Json::object();
    // Members whose value is not an object are left out.
    for (const auto& [id, config] : j->items())
        if (config.is_object())
            out[id] = config;
    return out;
}

std::optional<QStringList> readKpiSelection(const std::optional<QString>& stored) {
    return textArray(stored);
}

// Each member is read only when it has the expected JSON type; otherwise the field keeps its
// default. columns and checkedSteps skip elements of the wrong kind.
UserWidget userWidgetFromJson(const QString& id, const Json& config) {
    UserWidget w;
    w.id = id;
    w.type = text(config, "type").value_or(QString());
    w.templateKey = text(config, "template").value_or(QString());
    if (const auto it = config.find("createdAt"); it != config.end() && it->is_number())
        w.createdAt = it->get<std::int64_t>();
    if (const auto it = config.find("columns"); it != config.end() && it->is_array()) {
        QStringList columns;
        for (const auto& c : *it)
            if (c.is_string())
                columns << toQString(c.get<std::string>());
        w.columns = columns;
    }
    if (const auto it = config.find("chartConfig"); it != config.end() && it->is_object())
        w.chartConfig =
            WidgetChart{text(*it, "chartType").value_or(QString()), text(*it, "xAxis").value_or(QString()),
                        text(*it, "yAxis").value_or(QString())};
    w.methodId = text(config, "methodId").value_or(QString());
    if (const auto it = config.find("checkedSteps"); it != config.end() && it->is_array())
        for (const auto& c : *it)
            if (c.is_number_integer())
                w.checkedSteps.push_back(c.get<int>());
    w.label = text(config, "label");
    return w;
}

DashboardLayout::DashboardLayout(Preferences& prefs) : m_prefs(prefs) {
    reload();
}

// m_widgets is rebuilt from the stored object, in that object's iteration order.
void DashboardLayout::reload() {
    m_order = readWidgetOrder(m_prefs.value(PrefKey::DashboardLayout));
    m_hidden = readIdList(m_prefs.value(PrefKey::DashboardHidden));
    m_widgetsJson = readWidgetsObject(m_prefs.value(PrefKey::DashboardWidgets));
    m_widgets.clear();
    for (const auto& [id, config] : m_widgetsJson.items())
        m_widgets.push_back(userWidgetFromJson(toQString(id), config));
    m_kpiSelection = readKpiSelection(m_prefs.value(PrefKey::DashboardKpiSelection));
}

// Each entry's earlier value is recorded only after its write succeeds, so the write that fails is
// not itself undone. On Error the recorded entries are put back newest first. Errors while putting
// them back are swallowed, and the original error is rethrown.
void DashboardLayout::commit(const std::vector<Write>& writes) {
    std::vector<std::pair<PrefKey, std::optional<QString>>> done;
    try {
        for (const auto& w : writes) {
            const auto before = m_prefs.value(w.key);
            if (w.value)
                m_prefs.store(w.key, *w.value);
            else
                m_prefs.erase(w.key);
            done.emplace_back(w.key, before);
        }
    } catch (const Error&) {
        // Put back what was written before the failure: the entries stay one arrangement.
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            try {
                if (it->second)
                    m_prefs.store(it->first, *it->second);
                else
                    m_prefs.erase(it->first);
            } catch (const Error&) {
            }
        }
        throw;
    }
}

// A user id is drawn only when its configuration exists, and a built-in id only when it is a known
// built-in, so stray ids in a stored order are skipped.
QStringList DashboardLayout::visibleWidgets() const {
    QStringList out;
    for (const auto& id : m_order) {
        if (isHidden(id))
            continue;
        if (isUserWidget(id) ? m_widgetsJson.contains(toStd(id)) : builtInWidgets().contains(id))
            out << id;
    }
    return out;
}

std::optional<UserWidget> DashboardLayout::userWidget(const QString& id) const {
    for (const auto& w : m_widgets)
        if (w.id == id)
            return w;
    return std::nullopt;
}

QStringList DashboardLayout::shownKpis() const {
    if (!m_kpiSelection)
        return dashboardKpiKeys();
    QStringList out;
    for (const auto& key : dashboardKpiKeys())
        if (m_kpiSelection->contains(key))
            out << key;
    return out;
}

void DashboardLayout::setOrder(const QStringList& order) {
    commit({{PrefKey::DashboardLayout, writeList(order)}});
    m_order = order;
}

void DashboardLayout::moveVisible(int from, int to) {
    const QStringList visible = visibleWidgets();
    // Out-of-range or equal positions change nothing and write nothing.
    if (from < 0 || to < 0 || from >= visible.size() || to >= visible.size() || from == to)
        return;
    QStringList moved = visible;
    moved.move(from, to);
    // The visible ids fill the slots they held before; every other id stays put.
    QStringList order = m_order;
    // Example: order header, kpis, gauge, coaching with gauge hidden. Moving visible 2 to 0 gives
    // coaching, header, kpis, and the slots fill as coaching, header, gauge, kpis.
    int next = 0;
    for (auto& id : order)
        if (visible.contains(id))
            id = moved[next++];
    setOrder(order);
}

void DashboardLayout::moveOnto(const QString& dragged, const QString& target) {
    const QStringList visible = visibleWidgets();
    // An id that is not visible gives -1, which moveVisible ignores.
    moveVisible(int(visible.indexOf(dragged)), int(visible.indexOf(target)));
}

void DashboardLayout::toggleHidden(const QString& id) {
    QStringList hidden = m_hidden;
    // removeOne fails only when the id is absent, and then the id is added instead.
    if (!hidden.removeOne(id))
        hidden << id;
    commit({{PrefKey::DashboardHidden, writeList(hidden)}});
    m_hidden = hidden;
}

std::optional<QString> DashboardLayout::addWidget(const UserWidget& config) {
    // Reloads first so that the count and the taken ids include what another screen stored.
    reload();
    const QString id = newUserId(config);
    // The count checked against kMaxUserWidgets comes from m_widgets, which reload has just
    // rebuilt.
    if (!canAddWidget() || m_widgetsJson.contains(toStd(id)))
        return std::nullopt;
    Json entry{{"id", toStd(id)},
               {"type", toStd(config.type)},
               {"template", toStd(config.templateKey)},
               {"createdAt", nowMs()}};
    if (config.columns)
        entry["columns"] = toJson(*config.columns);
    if (config.chartConfig)
        entry["chartConfig"] = toJson(*config.chartConfig);
    // Method widgets start with an empty checkedSteps array.
    if (config.type == QLatin1String("method")) {
        entry["methodId"] = toStd(config.methodId);
        entry["checkedSteps"] = Json::array();
    }
    if (config.label)
        entry["label"] = toStd(*config.label);
    Json widgets = m_widgetsJson;
    widgets[toStd(id)] = entry;
    QStringList order = m_order;
    order << id;
    // The configuration and the new order, with the widget appended last, go in one commit, so
    // both are kept or neither is.
    commit({{PrefKey::DashboardWidgets, toQString(widgets.dump())},
            {PrefKey::DashboardLayout, writeList(order)}});
    m_widgetsJson = std::move(widgets);
    m_widgets.push_back(userWidgetFromJson(id, entry));
    m_order = order;
    return id;
}

void DashboardLayout::removeWidget(const QString& id) {
    // Built-in ids are left alone; they can only be hidden.
    if (!isUserWidget(id))
        return;
    Json widgets = m_widgetsJson;
    widgets.erase(toStd(id));
    QStringList order = m_order;
    order.removeAll(id);
    QStringList hidden = m_hidden;
    hidden.removeAll(id);
    // All three entries change together, so neither the order nor the hidden list keeps the
    // removed id.
    commit({{PrefKey::DashboardWidgets, toQString(widgets.dump())},
            {PrefKey::DashboardLayout, writeList(order)},
            {PrefKey::DashboardHidden, writeList(hidden)}});
    m_widgetsJson = std::move(widgets);
    m_widgets.erase(
        std::remove_if(m_widgets.begin(), m_widgets.end(), [&](const auto& w) { return w.id == id; }),
        m_widgets.end());
    m_order = order;
    m_hidden = hidden;
}

// An already hidden built-in stays hidden, since toggling would show it again.
void DashboardLayout::removeOrHide(const QString& id) {
    if (isUserWidget(id))
        removeWidget(id);
    else if (!isHidden(id))
        toggleHidden(id);
}

// Unknown ids are ignored. Only the fields present in changes overwrite members of a copy of the
// stored object, so other members survive, and the matching parsed widget is then rebuilt from
// that object.
void DashboardLayout::updateWidget(const QString& id, const WidgetChanges& changes) {
    const std::string key = toStd(id);
    if (!m_widgetsJson.contains(key))
        return;
    Json widgets = m_widgetsJson;
    Json& entry = widgets[key];
    if (changes.columns)
        entry["columns"] = toJson(*changes.columns);
    if (changes.chartConfig)
        entry["chartConfig"] = toJson(*changes.chartConfig);
    if (changes.checkedSteps)
        entry["checkedSteps"] = Json(*changes.checkedSteps);
    if (changes.label)
        entry["label"] = toStd(*changes.label);
    commit({{PrefKey::DashboardWidgets, toQString(widgets.dump())}});
    for (auto& w : m_widgets)
        if (w.id == id)
            w = userWidgetFromJson(id, widgets[key]);
    m_widgetsJson = std::move(widgets);
}

void DashboardLayout::toggleKpi(const QString& key) {
    // Without a stored selection the toggle starts from all nine keys, so hiding one stores the
    // other eight. An added key goes to the end, and shownKpis restores table order.
    QStringList selection = m_kpiSelection.value_or(dashboardKpiKeys());
    if (!selection.removeOne(key))
        selection << key;
    commit({{PrefKey::DashboardKpiSelection, writeList(selection)}});
    m_kpiSelection = selection;
}

// Deleting the entries, rather than writing defaults, lets the readers' fall-backs apply on the
// next reload.
void DashboardLayout::reset() {
    commit({{PrefKey::DashboardLayout, std::nullopt},
            {PrefKey::DashboardHidden, std::nullopt},
            {PrefKey::DashboardWidgets, std::nullopt},
            {PrefKey::DashboardKpiSelection, std::nullopt}});
    m_order = builtInWidgets();
    m_hidden.clear();
    m_widgetsJson = Json::object();
    m_widgets.clear();
    m_kpiSelection.reset();
}

} // namespace taktora::analysis

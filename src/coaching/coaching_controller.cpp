#include "coaching/coaching_controller.h"

#include "store/database.h"
#include "store/error.h"
#include "store/preferences.h"
#include "store/queries.h"
#include "store/reflection_ops.h"

#include <algorithm>
#include <QDate>

namespace taktora::coaching {

CoachingController::CoachingController(Database& db, Preferences& prefs, Id sessionId, QObject* parent)
    : QObject(parent), m_db(db), m_prefs(prefs), m_sessionId(sessionId), m_domain(readCoachingDomain(prefs)),
      m_customDefs(readCustomKpiDefs(prefs)),
      m_today([] { return QDate::currentDate().toString(Qt::ISODate); }) {
    m_list = sessionId != 0 ? watchReflections(db, sessionId) : watchAllReflections(db);
    m_session = watchSession(db, sessionId);
    connect(m_list.get(), &LiveQueryBase::updated, this, &CoachingController::listChanged);
    connect(m_session.get(), &LiveQueryBase::updated, this, &CoachingController::sessionChanged);
    for (LiveQueryBase* q :
         {static_cast<LiveQueryBase*>(m_list.get()), static_cast<LiveQueryBase*>(m_session.get())})
        connect(q, &LiveQueryBase::failed, this, &CoachingController::queryFailed);
}

CoachingController::~CoachingController() = default;

const std::optional<Session>& CoachingController::session() const {
    return m_session->result();
}

const ReflectionList& CoachingController::reflections() const {
    return m_list->result();
}

void CoachingController::changed() {
    Q_EMIT stateChanged();
}

void CoachingController::setMode(CoachingMode mode) {
    if (mode == m_mode)
        return;
    m_mode = mode;
    changed();
}

void CoachingController::setRhetoricHelp(bool on) {
    if (on == m_rhetoricHelp)
        return;
    m_rhetoricHelp = on;
    changed();
}

void CoachingController::toggleTip(int tip) {
    m_unfoldedTip = m_unfoldedTip == tip ? -1 : tip;
    changed();
}

int CoachingController::currentCard() const {
    return m_form.current();
}

void CoachingController::start() {
    goTo(1);
}

void CoachingController::goTo(int number) {
    m_form.setCurrent(number);
    m_unfoldedTip = -1;
    changed();
}

void CoachingController::next() {
    goTo(std::min(m_form.current() + 1, kQuestionCount));
}

void CoachingController::back() {
    goTo(std::max(m_form.current() - 1, int(CoachingForm::kIntroduction)));
}

void CoachingController::cancel() {
    m_form.clear();
    m_formShown = false;
    m_unfoldedTip = -1;
    changed();
}

void CoachingController::newRound() {
    m_form.clear();
    m_formShown = true;
    m_mode = m_mode == CoachingMode::Table ? CoachingMode::Single : m_mode;
    m_unfoldedTip = -1;
    changed();
}

void CoachingController::restart() {
    m_form.reopenGuides();
    goTo(1);
}

QString CoachingController::setAnswer(Question q, const QString& typed) {
    const QString before = m_form.answer(q);
    const QString kept = m_form.setAnswer(q, typed);
    if (kept != before)
        changed();
    return kept;
}

void CoachingController::choose(MeasurabilityField field, const QString& value) {
    m_form.choose(field, value);
    changed();
}

void CoachingController::toggleChecked(Question q, int index) {
    m_form.toggleChecked(q, index);
    changed();
}

void CoachingController::toggleNotApplicable(Question q, int index) {
    m_form.toggleNotApplicable(q, index);
    changed();
}

void CoachingController::setKpi(CoachingKpi kpi, std::optional<double> value) {
    m_form.setKpi(kpi, value);
    changed();
}

void CoachingController::setCustomValue(const QString& name, std::optional<double> value) {
    const auto def = std::find_if(m_customDefs.begin(), m_customDefs.end(),
                                  [&name](const CustomKpiDef& d) { return d.name == name; });
    if (def == m_customDefs.end())
        return;
    m_form.setCustomValue(*def, value);
    changed();
}

bool CoachingController::save() {
    if (m_saving || m_form.allBlank())
        return false;
    m_saving = true;
    changed();
    const Reflection content = m_form.content(m_today(), m_sessionId);
    try {
        if (m_form.edited())
            updateReflection(m_db, m_form.edited()->id, content);
        else
            saveReflection(m_db, content);
    } catch (const std::exception& e) {
        m_saving = false;
        changed();
        Q_EMIT saveFailed(QString::fromUtf8(e.what()));
        return false;
    }
    m_saving = false;
    m_form.clear();
    m_formShown = false;
    m_unfoldedTip = -1;
    changed();
    return true;
}

void CoachingController::edit(Id id) {
    const ReflectionList& list = reflections();
    const auto it =
        std::find_if(list.begin(), list.end(), [id](const ReflectionPtr& r) { return r->id == id; });
    if (it == list.end())
        return;
    m_form.load(**it);
    m_mode = CoachingMode::Single;
    m_formShown = true;
    m_unfoldedTip = -1;
    changed();
}

bool CoachingController::remove(Id id) {
    if (m_deleting != 0)
        return false;
    m_deleting = id;
    changed();
    try {
        deleteReflection(m_db, id);
    } catch (const std::exception& e) {
        m_deleting = 0;
        changed();
        Q_EMIT deleteFailed(QString::fromUtf8(e.what()));
        return false;
    }
    m_deleting = 0;
    changed();
    return true;
}

void CoachingController::toggleDomain() {
    m_domain =
        m_domain == CoachingDomain::Production ? CoachingDomain::Administration : CoachingDomain::Production;
    writeCoachingDomain(m_prefs, m_domain);
    Q_EMIT metricsChanged();
}

bool CoachingController::addCustomDef(const QString& name, const QString& unit) {
    if (!addCustomKpiDef(m_customDefs, name, unit))
        return false;
    writeCustomKpiDefs(m_prefs, m_customDefs);
    Q_EMIT metricsChanged();
    return true;
}

void CoachingController::removeCustomDef(const QString& name) {
    const auto it = std::find_if(m_customDefs.begin(), m_customDefs.end(),
                                 [&name](const CustomKpiDef& d) { return d.name == name; });
    if (it == m_customDefs.end())
        return;
    m_customDefs.erase(it);
    writeCustomKpiDefs(m_prefs, m_customDefs);
    m_form.removeCustomValue(name);
    Q_EMIT metricsChanged();
    changed();
}

} // namespace taktora::coaching

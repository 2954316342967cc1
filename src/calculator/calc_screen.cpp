/*
 * Drives the calculator screen without widgets. Each typed value is parsed and wrapped in a state
 * updater for the CalcStateHolder. The holder's stateChanged signal, like CalcLinks::changed,
 * triggers recompute, which rebuilds every CalcFigures field and emits changed. Text entry goes
 * through edit(), while adding and removing investments and steps, the step count and step seconds
 * call setState directly. Scenario calls are refused while the holder is busy and run inside
 * attempt(), which turns a std::exception into the failed signal and a false result. The stopwatch
 * saving is the one figure held outside the state.
 */
#include "calculator/calc_screen.h"

#include "calculator/calc_steps.h"
#include "calculator/target_kpis.h"
#include "store/error.h"
#include "store/queries.h"
#include "store/text_clean.h"

#include <algorithm>

namespace taktora::calc {

CalcScreen::CalcScreen(Database& db, Preferences& prefs, QObject* parent)
    : QObject(parent), m_db(db), m_holder(std::make_unique<CalcStateHolder>(db, prefs)) {
    // Built in the body, after the holder it is given by reference exists.
    m_links = std::make_unique<CalcLinks>(*m_holder);
    connect(m_holder.get(), &CalcStateHolder::stateChanged, this, &CalcScreen::recompute);
    connect(m_links.get(), &CalcLinks::changed, this, &CalcScreen::recompute);
    connect(m_holder.get(), &CalcStateHolder::busyChanged, this, &CalcScreen::busyChanged);
    // Fills m_figures once so figures() is usable before any signal arrives.
    recompute();
}

CalcScreen::~CalcScreen() {
    // The links listen to the holder: they go first.
    m_links.reset();
}

void CalcScreen::recompute() {
    const CalcState& s = state();
    CalcFigures f;
    f.ist = computeCondition(s.ist);
    f.ziel = computeCondition(s.ziel);
    f.investment = computeInvestment(s);
    // m_links is null after the destructor has reset it; an empty LinkedSaving then stands in for
    // the linked saving.
    f.linked = m_links ? m_links->linkedSaving() : LinkedSaving{};
    // The stopwatch saving is not part of the state, so it is carried over from the previous
    // figures.
    f.stopwatchSaving = m_figures.stopwatchSaving;
    // Only the larger saving counts, never their sum: for example, a stopwatch saving of 3000 and
    // a linked saving of 5000 per year give 5000.
    f.timeSaving = std::max(f.stopwatchSaving, f.linked.savingPerYear);
    // `investment` stays without the time saving; `adjusted` adds it and feeds totalSaving().
    f.adjusted = addTimeSavings(f.investment, f.timeSaving, s);
    m_figures = f;
    Q_EMIT changed();
}

void CalcScreen::setTab(CalcTab tab) {
    // Selecting the current tab again emits nothing.
    if (tab == m_tab)
        return;
    m_tab = tab;
    Q_EMIT tabChanged(tab);
}

void CalcScreen::edit(const CalcStateHolder::Updater& update) {
    m_holder->editState(update);
}

void CalcScreen::typeField(Side side, SideField field, const QString& text) {
    const double value = readFieldText(text, fieldRule(field));
    // The updater gets the state by value, replaces only the chosen side and returns it; side,
    // field and the parsed value are captured by copy.
    edit([=](CalcState s) {
        sideOf(s, side) = withField(sideOf(s, side), field, value);
        return s;
    });
}

void CalcScreen::typeCost(CostField field, const QString& text) {
    const double value = readFieldText(text, fieldRule(field));
    edit([=](const CalcState& s) { return withField(s, field, value); });
}

void CalcScreen::typeSetupMinutes(Side side, const QString& text) {
    const double minutes = readFieldText(text, {"", ""});
    edit([=](CalcState s) {
        sideOf(s, side) = withSetupMinutes(sideOf(s, side), minutes);
        return s;
    });
}

void CalcScreen::typeScrapPieces(Side side, const QString& text) {
    const double pieces = readFieldText(text, {"", ""});
    edit([=](CalcState s) {
        sideOf(s, side) = withScrapPieces(sideOf(s, side), pieces);
        return s;
    });
}

void CalcScreen::typeDeadline(const QString& isoDate) {
    edit([=](CalcState s) {
        s.zielDatum = isoDate;
        return s;
    });
}

void CalcScreen::typeDescription(const QString& text) {
    // Cleaned with kDescriptionLimit before the updater is built, so the updater only stores the
    // result.
    const QString cleaned = cleanTypingText(text, kDescriptionLimit);
    edit([=](CalcState s) {
        s.zielBeschreibung = cleaned;
        return s;
    });
}

void CalcScreen::addInvestment() {
    m_holder->setState([](CalcState s) {
        s.investments.push_back({});
        return s;
    });
}

void CalcScreen::removeInvestment(int index) {
    m_holder->setState([=](CalcState s) {
        // An index out of range returns the state unchanged instead of failing.
        if (index >= 0 && index < int(s.investments.size()))
            s.investments.erase(s.investments.begin() + index);
        return s;
    });
}

void CalcScreen::typeInvestmentName(int index, const QString& text) {
    const QString name = cleanTypingText(text, kInvestmentNameLimit);
    edit([=](CalcState s) {
        if (index >= 0 && index < int(s.investments.size()))
            s.investments[size_t(index)].name = name;
        return s;
    });
}

void CalcScreen::typeInvestmentAmount(int index, const QString& text) {
    // Read with readAnyNumber rather than a field rule; InvestmentItem allows negative amounts.
    const double amount = readAnyNumber(text, true);
    edit([=](CalcState s) {
        if (index >= 0 && index < int(s.investments.size()))
            s.investments[size_t(index)].betrag = amount;
        return s;
    });
}

void CalcScreen::addStep() {
    // The calc:: qualifier selects the free function, not this member of the same name.
    m_holder->setState([](const CalcState& s) { return calc::addStep(s); });
}

void CalcScreen::removeStep(int index) {
    m_holder->setState([=](const CalcState& s) { return calc::removeStep(s, index); });
}

void CalcScreen::setStepCount(int count) {
    m_holder->setState([=](const CalcState& s) { return calc::setStepCount(s, count); });
}

void CalcScreen::typeStepTime(int index, const QString& text) {
    edit([=](const CalcState& s) { return setStepTimeText(s, index, text); });
}

void CalcScreen::setStepSeconds(int index, double seconds) {
    m_holder->setState([=](const CalcState& s) { return calc::setStepSeconds(s, index, seconds); });
}

void CalcScreen::setStepUnit(int index, const QString& unit) {
    edit([=](const CalcState& s) { return calc::setStepUnit(s, index, unit); });
}

void CalcScreen::setTargetKpiKey(int index, const QString& key) {
    edit([=](const CalcState& s) { return calc::setTargetKpiKey(s, index, key); });
}

void CalcScreen::typeTargetKpiValue(int index, const QString& text) {
    edit([=](const CalcState& s) { return setTargetKpiValue(s, index, text); });
}

void CalcScreen::toggleTargetKpiLock(int index) {
    edit([=](const CalcState& s) { return calc::toggleTargetKpiLock(s, index); });
}

void CalcScreen::removeTargetKpi(int index) {
    edit([=](const CalcState& s) { return calc::removeTargetKpi(s, index); });
}

void CalcScreen::addTargetKpi(const QString& key) {
    edit([=](const CalcState& s) { return calc::addTargetKpi(s, key); });
}

void CalcScreen::setStopwatchSaving(double saving) {
    // An unchanged saving skips both the recompute and the changed signal.
    if (saving == m_figures.stopwatchSaving)
        return;
    m_figures.stopwatchSaving = saving;
    recompute();
}

void CalcScreen::reset() {
    m_holder->resetState();
}

// Only std::exception is caught; its what() text is converted from UTF-8 and sent through failed.
bool CalcScreen::attempt(const std::function<void()>& operation) {
    try {
        operation();
        return true;
    } catch (const std::exception& e) {
        Q_EMIT failed(QString::fromUtf8(e.what()));
        return false;
    }
}

bool CalcScreen::refreshScenarios() {
    // m_scenarios and scenariosChanged are reached only after listSnapshots returns, so a throw
    // keeps the old list.
    return attempt([this] {
        m_scenarios = scenarioRows(m_holder->listSnapshots());
        Q_EMIT scenariosChanged();
    });
}

bool CalcScreen::saveScenario(const QString& typedName) {
    if (busy())
        return false;
    // && short-circuits: a failed save skips the refresh, and a failed refresh after a good save
    // still returns false.
    return attempt([&] { m_holder->saveSnapshot(typedName); }) && refreshScenarios();
}

bool CalcScreen::loadScenario(Id id) {
    if (busy())
        return false;
    bool loaded = false;
    // True only when the holder also reports that it loaded something; a false from loadSnapshot
    // gives false without a failed signal.
    return attempt([&] { loaded = m_holder->loadSnapshot(id); }) && loaded;
}

bool CalcScreen::deleteScenario(Id id) {
    if (busy())
        return false;
    // The list is refreshed only after the delete itself went through.
    return attempt([&] { m_holder->deleteSnapshot(id); }) && refreshScenarios();
}

void CalcScreen::link(Id sessionId) {
    m_holder->linkSession(sessionId);
}

void CalcScreen::unlink() {
    m_holder->unlinkSession();
}

LinkChip CalcScreen::linkChip() const {
    // Passes the state's linked id together with the session CalcLinks holds, so the chip can
    // reject a mismatch.
    return calc::linkChip(state().linkedSessionId, m_links->linkedSession());
}

std::vector<PickerRow> CalcScreen::pickerRows() const {
    // Reads all sessions from the database on every call; nothing is cached.
    return recordingPickerRows(readSessions(m_db), state().linkedSessionId);
}

} // namespace taktora::calc

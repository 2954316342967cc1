#pragma once
#include "coaching/coaching_form.h"
#include "coaching/coaching_metrics.h"
#include "store/live_query.h"
#include "store/records.h"
#include "store/reflection_queries.h"

#include <functional>
#include <memory>
#include <optional>
#include <QObject>
#include <vector>

namespace taktora {
class Database;
class Preferences;
} // namespace taktora

namespace taktora::coaching {

enum class CoachingMode { Single, Live, Table };

// The coaching page without its widgets: the form, what is shown, the live
// list of reflections (a recording's, or all of them), the recording of the
// page, the metric definitions, saving and deleting.
class CoachingController : public QObject {
    Q_OBJECT
public:
    // `sessionId` 0: the page works on all reflections.
    CoachingController(Database& db, Preferences& prefs, Id sessionId, QObject* parent = nullptr);
    ~CoachingController() override;

    Id sessionId() const { return m_sessionId; }
    // The page's recording, when it exists.
    const std::optional<Session>& session() const;
    const ReflectionList& reflections() const;

    const CoachingForm& form() const { return m_form; }
    CoachingMode mode() const { return m_mode; }
    void setMode(CoachingMode mode);
    bool formShown() const { return m_formShown; }
    bool rhetoricHelp() const { return m_rhetoricHelp; }
    void setRhetoricHelp(bool on);
    // The unfolded coaching tip of the current question (-1: none).
    int unfoldedTip() const { return m_unfoldedTip; }
    void toggleTip(int tip);
    bool isSaving() const { return m_saving; }
    // The entry whose delete runs (0: none).
    Id deletingId() const { return m_deleting; }
    // The question card on screen, 1 to 5; 0 while the introduction shows.
    int currentCard() const;

    void start();
    void goTo(int number);
    void next();
    void back();
    // Clears the form and hides it.
    void cancel();
    // Clears the form and shows it in the single mode.
    void newRound();
    // Live mode: back to question 1 with every guiding question open again.
    void restart();

    QString setAnswer(Question q, const QString& typed);
    void choose(MeasurabilityField field, const QString& value);
    void toggleChecked(Question q, int index);
    void toggleNotApplicable(Question q, int index);
    void setKpi(CoachingKpi kpi, std::optional<double> value);
    void setCustomValue(const QString& name, std::optional<double> value);

    // Saves a new round or updates the edited entry. On success the form is
    // cleared and hidden; on failure it stays as it was and `saveFailed` tells why.
    bool save();
    // Loads a listed entry into the form and shows question 1 in the single mode.
    void edit(Id id);
    // Deletes a listed entry (the page confirms first). False on failure, which `deleteFailed` tells.
    bool remove(Id id);

    CoachingDomain domain() const { return m_domain; }
    void toggleDomain();
    const std::vector<CustomKpiDef>& customDefs() const { return m_customDefs; }
    // See addCustomKpiDef; writes the definitions when one was added.
    bool addCustomDef(const QString& name, const QString& unit);
    // Removes the definition and the form's value of that name.
    void removeCustomDef(const QString& name);

    // Tests fix the day; the page uses the local date.
    void setToday(std::function<QString()> today) { m_today = std::move(today); }

Q_SIGNALS:
    // The form, the mode or the question shown changed.
    void stateChanged();
    void listChanged();
    void sessionChanged();
    // The coaching domain or the custom metric definitions changed.
    void metricsChanged();
    void saveFailed(const QString& message);
    void deleteFailed(const QString& message);
    // A live list could not be read.
    void queryFailed(const QString& message);

private:
    void changed();

    Database& m_db;
    Preferences& m_prefs;
    Id m_sessionId;
    std::unique_ptr<LiveQuery<ReflectionList>> m_list;
    std::unique_ptr<LiveQuery<std::optional<Session>>> m_session;
    CoachingForm m_form;
    CoachingMode m_mode = CoachingMode::Single;
    bool m_formShown = true;
    bool m_rhetoricHelp = true;
    int m_unfoldedTip = -1;
    bool m_saving = false;
    Id m_deleting = 0;
    CoachingDomain m_domain;
    std::vector<CustomKpiDef> m_customDefs;
    std::function<QString()> m_today;
};

} // namespace taktora::coaching

/*
 * Assembles the sheets of a session's workbook export and turns wanted names into valid sheet
 * names. workbookSheets always starts with the recording sheet. It then adds the muda, coaching,
 * calculator and value-stream sheets in that order, each only when the store holds data for it.
 * exportSteps supplies the steps in `nr` order that these sheets share. workbookSheetNames works
 * apart from the sheets and keeps the names unique, ignoring case, within 31 characters.
 */
#include "exchange/export_sheets.h"

#include "calculator/calc_snapshots.h"
#include "exchange/calculator_sheet.h"
#include "exchange/coaching_sheet.h"
#include "exchange/recording_sheet.h"
#include "exchange/value_stream_sheet.h"
#include "store/muda_tag_ops.h"
#include "store/queries.h"
#include "store/reflection_queries.h"
#include "store/workflow_queries.h"

#include <algorithm>
#include <unordered_map>

namespace taktora::exchange {
namespace {

// Names are cut to this length, with any " (n)" suffix included.
constexpr int kMaxSheetName = 31;

// The oldest scenario whose state links the session.
std::optional<calc::CalcState> linkedScenario(Database& db, Id sessionId) {
    // Only integer ids count; records without one are skipped. No linked snapshot gives nullopt.
    std::optional<Id> oldest;
    for (const Json& record : calc::snapshotsLinkedTo(db, sessionId)) {
        const auto id = record.find("id");
        if (id != record.end() && id->is_number_integer() && (!oldest || id->get<Id>() < *oldest))
            oldest = id->get<Id>();
    }
    return oldest ? calc::readSnapshotState(db, *oldest) : std::nullopt;
}

} // namespace

std::vector<Step> exportSteps(Database& db, Id sessionId) {
    std::vector<Step> steps;
    // Steps are copied out of their pointers. The stable sort keeps store order for equal `nr`.
    for (const StepPtr& step : readSteps(db, sessionId))
        steps.push_back(*step);
    std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.nr < b.nr; });
    return steps;
}

ExportSheet mudaSheet(const std::vector<MudaTag>& tags, const std::vector<Step>& steps,
                      const ExportLabels& l) {
    // emplace keeps the first step for a repeated id.
    std::unordered_map<Id, const Step*> byId;
    for (const Step& step : steps)
        byId.emplace(step.id, &step);
    ExportSheet sheet;
    sheet.name = l.text("sheetMuda", "Muda-Analyse");
    sheet.columnWidths = {5, 30, 18, 60};
    sheet.rows.push_back(
        {ExportCell::of(l.text("mudaStepNr", "Nr")), ExportCell::of(l.text("mudaStepName", "Prozessschritt")),
         ExportCell::of(l.text("mudaType", "Muda-Typ")), ExportCell::of(l.text("mudaNote", "Beschreibung"))});
    // Tags are listed by id; equal ids keep their input order.
    std::vector<MudaTag> ordered = tags;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const MudaTag& a, const MudaTag& b) { return a.id < b.id; });
    for (const MudaTag& tag : ordered) {
        const auto step = byId.find(tag.stepId);
        const bool known = step != byId.end();
        // A tag whose step is not among `steps` still gets a row, with empty number and name
        // cells.
        sheet.rows.push_back({known ? ExportCell::of(step->second->nr) : ExportCell::empty(),
                              known ? ExportCell::of(step->second->name) : ExportCell::empty(),
                              ExportCell::of(l.textOr(QStringLiteral("mudaType_") + tag.type, tag.type)),
                              ExportCell::of(tag.note)});
    }
    return sheet;
}

std::vector<ExportSheet> workbookSheets(Database& db, const Session& session, const std::vector<Step>& steps,
                                        const ExportLabels& labels) {
    std::vector<ExportSheet> sheets;
    sheets.push_back(recordingSheet(session, steps, labels));
    // The muda sheet is left out when the session has no tags, and the coaching sheet below
    // likewise when it has no rounds.
    const MudaTagList tags = readMudaTags(db, session.id);
    if (!tags.empty())
        sheets.push_back(mudaSheet(tags, steps, labels));
    const ReflectionList rounds = readReflections(db, session.id);
    if (!rounds.empty()) {
        std::vector<Reflection> plain;
        plain.reserve(rounds.size());
        for (const ReflectionPtr& round : rounds)
            plain.push_back(*round);
        sheets.push_back(coachingSheet(plain, labels));
    }
    if (const std::optional<calc::CalcState> linked = linkedScenario(db, session.id))
        sheets.push_back(calculatorSheet(*linked, labels));
    // valueStreamSheet decides from all blocks whether the session gets a value-stream sheet.
    if (std::optional<ExportSheet> flow = valueStreamSheet(readAllBlocks(db), session.id, labels))
        sheets.push_back(std::move(*flow));
    return sheets;
}

QStringList workbookSheetNames(const QStringList& wanted) {
    QStringList names;
    for (const QString& want : wanted) {
        QString name = want;
        for (const QChar bad : {u':', u'\\', u'/', u'?', u'*', u'[', u']'})
            name.replace(bad, QLatin1Char('_'));
        // A name may not start or end with an apostrophe.
        while (name.startsWith(QLatin1Char('\'')))
            name.remove(0, 1);
        // A name that is empty after cleaning becomes "Sheet".
        if (name.trimmed().isEmpty())
            name = QStringLiteral("Sheet");
        // Truncating can leave an apostrophe at the end, so trailing ones are removed after the
        // cut.
        QString candidate = name.left(kMaxSheetName);
        while (candidate.endsWith(QLatin1Char('\'')))
            candidate.chop(1);
        // A second "Coaching" becomes "Coaching (2)". The suffix shortens the base so the whole
        // name still fits 31 characters.
        for (int n = 2; names.contains(candidate, Qt::CaseInsensitive); ++n) {
            const QString suffix = QStringLiteral(" (%1)").arg(n);
            candidate = name.left(kMaxSheetName - int(suffix.size())) + suffix;
        }
        names.push_back(candidate);
    }
    return names;
}

} // namespace taktora::exchange

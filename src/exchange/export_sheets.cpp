#include "exchange/export_sheets.h"

#include "exchange/recording_sheet.h"
#include "store/muda_tag_ops.h"
#include "store/queries.h"

#include <algorithm>
#include <unordered_map>

namespace taktora::exchange {
namespace {

constexpr int kMaxSheetName = 31;

} // namespace

std::vector<Step> exportSteps(Database& db, Id sessionId) {
    std::vector<Step> steps;
    for (const StepPtr& step : readSteps(db, sessionId))
        steps.push_back(*step);
    std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.nr < b.nr; });
    return steps;
}

ExportSheet mudaSheet(const std::vector<MudaTag>& tags, const std::vector<Step>& steps,
                      const ExportLabels& l) {
    std::unordered_map<Id, const Step*> byId;
    for (const Step& step : steps)
        byId.emplace(step.id, &step);
    ExportSheet sheet;
    sheet.name = l.text("sheetMuda", "Muda-Analyse");
    sheet.columnWidths = {5, 30, 18, 60};
    sheet.rows.push_back(
        {ExportCell::of(l.text("mudaStepNr", "Nr")), ExportCell::of(l.text("mudaStepName", "Prozessschritt")),
         ExportCell::of(l.text("mudaType", "Muda-Typ")), ExportCell::of(l.text("mudaNote", "Beschreibung"))});
    std::vector<MudaTag> ordered = tags;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const MudaTag& a, const MudaTag& b) { return a.id < b.id; });
    for (const MudaTag& tag : ordered) {
        const auto step = byId.find(tag.stepId);
        const bool known = step != byId.end();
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
    const MudaTagList tags = readMudaTags(db, session.id);
    if (!tags.empty())
        sheets.push_back(mudaSheet(tags, steps, labels));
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
        if (name.trimmed().isEmpty())
            name = QStringLiteral("Sheet");
        QString candidate = name.left(kMaxSheetName);
        while (candidate.endsWith(QLatin1Char('\'')))
            candidate.chop(1);
        for (int n = 2; names.contains(candidate, Qt::CaseInsensitive); ++n) {
            const QString suffix = QStringLiteral(" (%1)").arg(n);
            candidate = name.left(kMaxSheetName - int(suffix.size())) + suffix;
        }
        names.push_back(candidate);
    }
    return names;
}

} // namespace taktora::exchange

/*
 * Holds the built-in workflow templates as a static table built on first use, and turns one of
 * them into stored records. Each template carries block names in two languages and optional times
 * in seconds. Its name and description come from the catalog in the workflow namespace, keyed by
 * the template id. createFromTemplate writes the workflow and its blocks inside one store
 * transaction, taking the template from workflowTemplates or findTemplate and the language code
 * from the caller.
 */
#include "workflow/workflow_templates.h"

#include "i18n/catalog.h"
#include "store/database.h"
#include "store/workflow_ops.h"

namespace taktora::workflow {
namespace {

const QString kNs = QStringLiteral("workflow");

// Keeps the table rows short: the type is Latin-1, the names are UTF-8 because the German ones
// carry umlauts, and an omitted waste list means no muda types.
TemplateBlock block(const char* type, const char* de, const char* en, std::optional<double> ct,
                    std::optional<double> co, std::optional<double> est, QStringList waste = {}) {
    return {QString::fromLatin1(type), QString::fromUtf8(de), QString::fromUtf8(en), ct, co, est,
            std::move(waste)};
}

// Short alias, so table rows can spell an absent time as none.
constexpr std::nullopt_t none = std::nullopt;

} // namespace

const std::vector<WorkflowTemplate>& workflowTemplates() {
    // A function-local static is built once on the first call and then shared, so pointers
    // returned by findTemplate stay valid for the rest of the program.
    static const std::vector<WorkflowTemplate> templates = {
        {QStringLiteral("production"),
         {
             block("transport", "Wareneingang", "Goods Receipt", none, none, 300,
                   {QStringLiteral("transport")}),
             block("inspection", "Wareneingangsprüfung", "Incoming Inspection", 120, none, 120),
             block("storage", "Rohstofflager", "Raw Material Storage", none, none, 7200,
                   {QStringLiteral("inventory"), QStringLiteral("waiting")}),
             block("setup", "Rüsten", "Setup", none, 600, 600),
             block("assembly", "Montage", "Assembly", 45, none, 45),
             block("inspection", "Endprüfung", "Final Inspection", 30, none, 30),
             block("storage", "Fertigwarenlager", "Finished Goods Storage", none, none, 14400,
                   {QStringLiteral("inventory"), QStringLiteral("waiting")}),
             block("transport", "Versand", "Shipping", none, none, 600, {QStringLiteral("transport")}),
         }},
        {QStringLiteral("office"),
         {
             block("process", "Auftragseingang", "Order Intake", 180, none, 180),
             block("idleTime", "Wartezeit Prüfung", "Wait for Review", none, none, 3600,
                   {QStringLiteral("waiting")}),
             block("inspection", "Prüfung & Klärung", "Review & Clarification", 300, none, 300),
             block("process", "Bearbeitung", "Processing", 600, none, 600),
             block("idleTime", "Wartezeit Freigabe", "Wait for Approval", none, none, 7200,
                   {QStringLiteral("waiting")}),
             block("process", "Freigabe", "Approval", 120, none, 120),
             block("transport", "Versand / Übergabe", "Dispatch / Handoff", none, none, 300,
                   {QStringLiteral("transport")}),
         }},
        {QStringLiteral("logistics"),
         {
             block("transport", "Entladung", "Unloading", 900, none, 900, {QStringLiteral("transport")}),
             block("idleTime", "Wartezeit Kontrolle", "Wait for Inspection", none, none, 1800,
                   {QStringLiteral("waiting")}),
             block("inspection", "Wareneingangskontrolle", "Incoming Inspection", 600, none, 600),
             block("process", "Erfassung im System", "System Registration", 180, none, 180),
             block("transport", "Innerbetrieblicher Transport", "Internal Transport", none, none, 600,
                   {QStringLiteral("transport"), QStringLiteral("motion")}),
             block("storage", "Einlagerung", "Put-away", 300, none, 300, {QStringLiteral("inventory")}),
         }},
    };
    return templates;
}

const WorkflowTemplate* findTemplate(const QString& id) {
    // Linear search over the three templates; an unknown id gives nullptr.
    for (const WorkflowTemplate& t : workflowTemplates())
        if (t.id == id)
            return &t;
    return nullptr;
}

QString templateName(const WorkflowTemplate& t) {
    // For the id production this looks up templates.production.name in the workflow namespace.
    return i18n::tr(QStringLiteral("templates.%1.name").arg(t.id), {}, kNs);
}

QString templateDescription(const WorkflowTemplate& t) {
    return i18n::tr(QStringLiteral("templates.%1.description").arg(t.id), {}, kNs);
}

Id createFromTemplate(Database& db, const WorkflowTemplate& t, const QString& languageCode) {
    // Only the prefix counts, so de and de-AT both pick German names; every other code, including
    // an empty one, picks English.
    const bool german = languageCode.startsWith(QLatin1String("de"));
    Id workflowId = 0;
    // The callback runs under a transaction over the workflow, block and audit log tables;
    // workflowId is captured by reference because the callback cannot return it.
    db.transaction({"workflows", "flowBlocks", "auditLog"}, [&] {
        workflowId = createWorkflow(db, {templateName(t), templateDescription(t)});
        int sortOrder = 0;
        for (const TemplateBlock& tb : t.blocks) {
            FlowBlock b;
            b.workflowId = workflowId;
            b.type = tb.type;
            b.name = german ? tb.nameDe : tb.nameEn;
            b.cycleTimeSec = tb.cycleTimeSec;
            b.changeoverTimeSec = tb.changeoverTimeSec;
            b.estimatedTimeSec = tb.estimatedTimeSec;
            b.mudaTypes = tb.mudaTypes;
            // Blocks get consecutive sort orders in table order, so the eight blocks of the
            // production template become 0 through 7.
            b.sortOrder = sortOrder++;
            createBlock(db, b);
        }
    });
    return workflowId;
}

} // namespace taktora::workflow

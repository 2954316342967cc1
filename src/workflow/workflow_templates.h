#pragma once
#include "store/workflow_records.h"

#include <optional>
#include <QString>
#include <QStringList>
#include <vector>

namespace taktora {
class Database;
}

namespace taktora::workflow {

struct TemplateBlock {
    QString type;
    QString nameDe;
    QString nameEn;
    std::optional<double> cycleTimeSec;
    std::optional<double> changeoverTimeSec;
    std::optional<double> estimatedTimeSec;
    QStringList mudaTypes;
};

struct WorkflowTemplate {
    QString id; // catalog texts under "templates.<id>.name" and ".description"
    std::vector<TemplateBlock> blocks;
};

// The built-in templates in the order the gallery shows them.
const std::vector<WorkflowTemplate>& workflowTemplates();
const WorkflowTemplate* findTemplate(const QString& id);

// Name and description of a template in the current language.
QString templateName(const WorkflowTemplate& t);
QString templateDescription(const WorkflowTemplate& t);

// Creates a workflow from a template, all at once: its name and description
// in the current language, its blocks numbered from 0 and named in German
// when `languageCode` begins with "de", else in English. Returns the new id.
Id createFromTemplate(Database& db, const WorkflowTemplate& t, const QString& languageCode);

} // namespace taktora::workflow

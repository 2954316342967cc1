#pragma once
#include "store/records.h"

#include <optional>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

// The sections of the analysis page: their ids, the order the user arranged,
// and which of them are drawn.
namespace taktora::analysis {

namespace section {
inline const QString kWorkflow = QStringLiteral("workflow");
inline const QString kChart = QStringLiteral("chart");
inline const QString kComparison = QStringLiteral("comparison");
inline const QString kMuda = QStringLiteral("muda");
inline const QString kMethods = QStringLiteral("methods");
inline const QString kValue = QStringLiteral("value");
inline const QString kBottleneck = QStringLiteral("bottleneck");
inline const QString kTakt = QStringLiteral("takt");
} // namespace section

// The built-in sections in their default order.
const QStringList& builtInSections();
bool isBuiltInSection(const QString& id);
// Built-in sections drawn only when the chosen recording has data.
bool needsData(const QString& id);

// "chartcfg_<id>" for a user chart section.
QString chartSectionId(Id configId);
std::optional<Id> chartSectionConfig(const QString& id);

enum class SectionWidth { Full, Half };

// Readers of the stored arrangement; text that cannot be read gives the default.
// The order keeps a stored array and puts the built-in ids it lacks in front.
QStringList readSectionOrder(const std::optional<QString>& stored);
QSet<QString> readSectionSet(const std::optional<QString>& stored);
QHash<QString, SectionWidth> readSectionWidths(const std::optional<QString>& stored);
QString writeSectionList(const QStringList& ids);
QString writeSectionWidths(const QHash<QString, SectionWidth>& widths);

// Brings the user chart sections of `order` in line with a recording's
// configurations (ids by sortOrder): gone ones are removed, new ones inserted
// after "comparison" (or at the end). Nullopt when nothing changes.
std::optional<QStringList> mergeChartSections(const QStringList& order, const std::vector<Id>& configIds);

// `dragged` taken out and put where `target` was. Unchanged for a drop on
// itself or an id not in the order.
QStringList moveSection(const QStringList& order, const QString& dragged, const QString& target);

// What decides whether a section is drawn.
struct SectionContext {
    bool anyRecording = false; // at least one recording exists
    bool recordingChosen = false;
    bool chosenHasData = false; // current measurements or an archive in any step
    bool sessionLoaded = false; // the chosen recording's record has been read
    QSet<QString> offered;      // built-in sections whose content exists
    QSet<Id> chartConfigs;      // the chosen recording's configurations
};

bool isDrawn(const QString& id, const SectionContext& context);
// The drawn sections in order, hidden ones left out.
QStringList drawnSections(const QStringList& order, const QSet<QString>& hidden,
                          const SectionContext& context);
// The hidden sections that would be drawn if shown, in order.
QStringList hiddenSections(const QStringList& order, const QSet<QString>& hidden,
                           const SectionContext& context);

} // namespace taktora::analysis

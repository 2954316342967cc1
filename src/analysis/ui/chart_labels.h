#pragma once
#include "analysis/ui/option_picker.h"

#include <functional>
#include <QString>
#include <vector>

// Catalog texts of chart types, axes, layouts and metrics, and the option
// lists the pickers offer.
namespace taktora::analysis {

// (key, namespace) -> text; the analysis page passes its domain-aware lookup.
using Translate = std::function<QString(const QString& key, const QString& ns)>;
Translate defaultTranslate();

QString chartDialogText(const Translate& tr, const QString& labelKey);
QString metricLabel(const Translate& tr, const QString& metricKey);

std::vector<OptionPicker::Option> chartTypeOptions(const Translate& tr);
std::vector<OptionPicker::Option> xAxisOptions(const Translate& tr);
// The metrics `chartType` accepts under their group headings. Without linked
// calculator state, calculator metrics are disabled and marked.
std::vector<OptionPicker::Option> metricOptions(const Translate& tr, const QString& chartType,
                                                bool calculatorLinked);

} // namespace taktora::analysis

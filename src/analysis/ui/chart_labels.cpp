/*
 * Turns catalog keys into the texts of the chart dialog and builds the option lists that the
 * pickers show. Every text goes through a Translate function, so a caller can pass its own lookup
 * in place of the default one. Chart dialog texts are looked up under the "analysis.chartDialog."
 * prefix in the "session" namespace. Metric options are filtered by the chart type and kept in
 * picker order, and calculator metrics are disabled unless calculator state is linked.
 */
#include "analysis/ui/chart_labels.h"

#include "analysis/metrics.h"
#include "i18n/catalog.h"

namespace taktora::analysis {

Translate defaultTranslate() {
    // The default lookup passes no interpolation arguments to the catalog.
    return [](const QString& key, const QString& ns) { return i18n::tr(key, {}, ns); };
}

QString chartDialogText(const Translate& tr, const QString& labelKey) {
    return tr(QStringLiteral("analysis.chartDialog.") + labelKey, QStringLiteral("session"));
}

QString metricLabel(const Translate& tr, const QString& metricKey) {
    const auto* info = metricInfo(metricKey);
    // A key without metric info falls back to the raw key, so the picker still shows some text.
    return info ? chartDialogText(tr, QString::fromLatin1(info->labelKey)) : metricKey;
}

std::vector<OptionPicker::Option> chartTypeOptions(const Translate& tr) {
    std::vector<OptionPicker::Option> out;
    // Each option is built as key, label, no group and enabled, so every chart type can always be
    // chosen.
    for (const auto& t : chartTypes())
        out.push_back(
            {QString::fromLatin1(t.key), chartDialogText(tr, QString::fromLatin1(t.labelKey)), {}, true});
    return out;
}

std::vector<OptionPicker::Option> xAxisOptions(const Translate& tr) {
    std::vector<OptionPicker::Option> out;
    for (const auto& a : xAxes())
        out.push_back(
            {QString::fromLatin1(a.key), chartDialogText(tr, QString::fromLatin1(a.labelKey)), {}, true});
    return out;
}

std::vector<OptionPicker::Option> metricOptions(const Translate& tr, const QString& chartType,
                                                bool calculatorLinked) {
    const QStringList allowed = allowedMetrics(chartType);
    std::vector<OptionPicker::Option> out;
    // The order comes from metricsInPickerOrder, not from the allowed list, which only filters.
    for (const auto& m : metricsInPickerOrder()) {
        const QString key = QString::fromLatin1(m.key);
        if (!allowed.contains(key))
            continue;
        QString label = metricLabel(tr, key);
        // Without a linked calculator, a calculator metric gets " (" plus the calculatorNeeded
        // text plus ")" added to its label and is disabled. Any other metric stays usable.
        const bool usable = calculatorLinked || !isCalculatorMetric(key);
        if (!usable)
            label += QStringLiteral(" (") + chartDialogText(tr, QStringLiteral("calculatorNeeded")) +
                     QStringLiteral(")");
        // The group text serves as the heading under which the picker lists the metric.
        out.push_back({key, label, chartDialogText(tr, QString::fromLatin1(m.group)), usable});
    }
    return out;
}

} // namespace taktora::analysis

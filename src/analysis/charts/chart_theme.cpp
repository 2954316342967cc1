/*
 * Supplies the two colour themes and the tick scale that every renderer uses. Each theme lists
 * seven colours in the member order of ChartTheme.
 */
#include "analysis/charts/chart_theme.h"

#include <cmath>

namespace taktora::charts {

ChartTheme chartTheme(bool dark) {
    if (dark)
        return {QColor(0x33, 0x41, 0x55), QColor(0x47, 0x55, 0x69), QColor(0x94, 0xa3, 0xb8),
                QColor(0x1e, 0x29, 0x3b), QColor(0x0f, 0x17, 0x2a), QColor(0xe2, 0xe8, 0xf0),
                QColor(0x0f, 0x17, 0x2a)};
    return {QColor(0xcb, 0xd5, 0xe1), QColor(0x94, 0xa3, 0xb8), QColor(0x47, 0x55, 0x69), QColor(Qt::white),
            QColor(Qt::white),        QColor(0x1e, 0x29, 0x3b), QColor(Qt::white)};
}

std::vector<double> niceTicks(double m, int n) {
    // A maximum that is not finite, or is 0 or less, gives only the 0 tick.
    if (!std::isfinite(m) || !(m > 0))
        return {0};
    n = std::max(n, 1);
    const double raw = m / n;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    if (!std::isfinite(magnitude) || !(magnitude > 0))
        return {0};
    const double f = raw / magnitude;
    // The step is 1, 2, 5 or 10 times the power of ten below m/n. With m = 230 and n = 5, raw is
    // 46 and f is 4.6, so the step is 50.
    const double step = magnitude * (f <= 1.5 ? 1 : f <= 3 ? 2 : f <= 7 ? 5 : 10);
    // Ticks are rounded to three decimals: a smaller step would only repeat 0.
    if (!std::isfinite(step) || std::round(step * 1000) == 0)
        return {0};
    std::vector<double> ticks;
    // The loop stops at 2n + 3 ticks or at the first multiple more than half a step above m; the
    // example gives 0 to 250.
    const int maxTicks = 2 * n + 3;
    for (int i = 0; i < maxTicks; ++i) {
        const double t = i * step;
        if (!std::isfinite(t) || t > m + step / 2)
            break;
        const double rounded = std::round(t * 1000) / 1000;
        ticks.push_back(std::isfinite(rounded) ? rounded : t);
    }
    return ticks;
}

double scaleTop(const std::vector<double>& ticks) {
    // A list without a positive tick gives 1, so callers can divide by the result safely.
    return !ticks.empty() && ticks.back() > 0 ? ticks.back() : 1;
}

} // namespace taktora::charts

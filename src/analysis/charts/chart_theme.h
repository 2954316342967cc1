#pragma once
#include <QColor>
#include <vector>

// Chart colours of the light and the dark theme, and the nice-ticks rule.
namespace taktora::charts {

struct ChartTheme {
    QColor grid;
    QColor axis;
    QColor labels;
    QColor dotOutline;
    QColor donutCentre;
    QColor donutCentreText;
    QColor background; // behind an exported image
};

ChartTheme chartTheme(bool dark);

// Ticks 0, step, 2 step, ... up to half a step above `maximum`, rounded to three
// decimals; just 0 when `maximum` is not a positive finite number or so small
// that the rounded step is 0. Never more than 2 × count + 3 ticks.
std::vector<double> niceTicks(double maximum, int count = 5);
// The last tick, or 1 when no tick lies above 0.
double scaleTop(const std::vector<double>& ticks);

} // namespace taktora::charts

#pragma once
#include "exchange/print_report.h"

#include <QFont>
#include <vector>

class QPaintDevice;

// Column widths of the printed report's step table and their bands.
namespace taktora::exchange::report {

// Cell padding in CSS pixels.
inline constexpr qreal kPadX = 8;
inline constexpr qreal kPadY = 4;

// Sans-serif throughout: title 16 pt bold, cells 10 pt, footer 9 pt.
struct Fonts {
    Fonts();
    QFont title;
    QFont cell;
    QFont cellBold;
    QFont footer;
};

// Each column at its natural width on `device`: the widest text plus padding;
// step names wrap beyond a cap. `px` is device units per CSS pixel.
std::vector<qreal> naturalWidths(const ReportModel& report, const Fonts& fonts, QPaintDevice* device,
                                 qreal px);

// Cycle columns packed into bands no wider than `room` (each also holding Nr
// and Step); the closing columns go with the last cycles.
std::vector<std::vector<int>> packBands(const std::vector<qreal>& natural, int cycles, qreal room);

} // namespace taktora::exchange::report

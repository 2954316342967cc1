#pragma once
#include "calculator/calc_state.h"
#include "exchange/export_cells.h"
#include "exchange/export_labels.h"

namespace taktora::exchange {

// The calculator sheet of a linked scenario: current and target inputs side by
// side, the target date and description, the target metrics, the investments,
// and the five cost figures always as the sheet's last five rows (the import
// finds them there).
ExportSheet calculatorSheet(const calc::CalcState& state, const ExportLabels& labels);

} // namespace taktora::exchange

#include "exchange/waste_import.h"

#include "exchange/spreadsheet_import_cells.h"
#include "store/muda_tag_ops.h"

#include <unordered_map>

namespace taktora::exchange {

std::vector<ImportedTag> readWasteSheet(const Sheet& sheet, const std::vector<Step>& steps,
                                        const ImportWords& words) {
    std::vector<ImportedTag> tags;
    if (sheet.rows.size() < 2)
        return tags;
    std::unordered_map<int, std::size_t> byNr;
    for (std::size_t i = 0; i < steps.size(); ++i)
        byNr[steps[i].nr] = i;
    for (std::size_t r = 1; r < sheet.rows.size(); ++r) {
        // A tag without a note ends at its type: a workbook holds no empty cell after it.
        const auto nr = cells::number(sheet.cell(r, 0));
        const auto step = nr ? byNr.find(int(*nr)) : byNr.end();
        const auto type = words.wasteType(cells::text(sheet.cell(r, 2)));
        if (step == byNr.end() || !type)
            continue;
        tags.push_back({step->second, *type, cells::text(sheet.cell(r, 3), kMudaNoteLimit)});
    }
    return tags;
}

} // namespace taktora::exchange

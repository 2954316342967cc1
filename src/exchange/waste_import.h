#pragma once
#include "exchange/sheet_book.h"
#include "exchange/spreadsheet_import_words.h"
#include "store/records.h"

#include <cstddef>
#include <QString>
#include <vector>

namespace taktora::exchange {

// A waste tag of an imported step, named by its place in the imported steps.
struct ImportedTag {
    std::size_t step = 0;
    QString type;
    QString note;
};

// The tags of the waste sheet: from row 2, each row whose A is the number of
// an imported step (the last of equal numbers) and whose C names a waste
// type; the note in D may be missing.
std::vector<ImportedTag> readWasteSheet(const Sheet& sheet, const std::vector<Step>& steps,
                                        const ImportWords& words);

} // namespace taktora::exchange

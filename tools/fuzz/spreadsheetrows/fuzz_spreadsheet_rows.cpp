// The spreadsheet row reader of the arrival and order lists on any file: it
// never reads past its input, and the two ways of combining a level's rows
// agree on a level with one row.

#include "game/characters/SpreadsheetRows.h"
#include "tools/fuzz/support/ScratchFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const KivoFuzz::ScratchFile input(".xml");
    const std::string& path = input.Write(data, size);
    for (int level : {0, 1, 3}) {
        const auto rows = SpreadsheetRows::ReadLevelRows(path, level);
        const auto appended = SpreadsheetRows::Combine(rows, SpreadsheetRows::Policy::Append);
        const auto overwritten = SpreadsheetRows::Combine(rows, SpreadsheetRows::Policy::Overwrite);
        if (rows.size() == 1 && appended != overwritten) std::abort();
        if (overwritten.size() > appended.size()) std::abort();
    }
    return 0;
}

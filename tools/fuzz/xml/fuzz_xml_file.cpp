// The XML reader on a file: the first byte picks the byte-order mark put in
// front of the rest (none, EF BB BF, FF FE, FE FF); the file is read through
// the file layer.

#include "engine/foundation/XMLParser.h"
#include "tools/fuzz/support/ScratchFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const char* const kMarks[] = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
    static const KivoFuzz::ScratchFile scratch(".xml");
    const std::string& path = scratch.Write(data + 1, size - 1, kMarks[data[0] & 3]);

    Kivo::XMLParser parser;
    if (!parser.OpenFile(path)) std::abort();
    Kivo::XMLElement element;
    while (parser.ReadElement(element)) {}
    return 0;
}

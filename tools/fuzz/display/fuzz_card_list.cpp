// Reads a card list from the input as the 3-D test does (lines of any length,
// white space, blank lines, any bytes) and matches it against a description that
// is the input's first line.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/display/D3DTester.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string description = input.substr(0, input.find('\n'));
    std::FILE* file = fmemopen(const_cast<char*>(input.data()), input.size(), "r");
    if (!file) return 0;
    Kivo::D3DTester::IsCardListed(file, description);
    std::fclose(file);
    return 0;
}

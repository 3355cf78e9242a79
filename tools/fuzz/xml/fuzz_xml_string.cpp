// The XML reader on a string: the first byte picks the 8-bit form (even) or
// the 16-bit form (odd, the rest taken as little-endian units).

#include "engine/foundation/XMLParser.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Kivo::XMLParser parser;
    if (data[0] & 1) {
        Kivo::WString text;
        for (size_t i = 1; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
        parser.ParseFromString(text);
    } else {
        parser.ParseFromString(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    }
    Kivo::XMLElement element;
    while (parser.ReadElement(element)) {}
    return 0;
}

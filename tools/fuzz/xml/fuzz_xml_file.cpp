// The XML reader on a file: the first byte picks the byte-order mark put in
// front of the rest (none, EF BB BF, FF FE, FE FF); the file is read through
// the file layer. Without a mark (and without CR, which a file reads apart)
// the file must read exactly like the same bytes given as a string, which the
// reader takes a character at a time.

#include "engine/foundation/XMLParser.h"
#include "tools/fuzz/support/ScratchFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Read(Kivo::XMLParser& parser) {
    std::vector<std::string> lines;
    Kivo::XMLElement element;
    while (parser.ReadElement(element)) {
        std::string line = std::to_string(static_cast<int>(element.mType)) + "|" + element.mSection + "|" +
                           element.mValue + "|" + element.mInstruction;
        for (const auto& [name, value] : element.mAttributes) line += "|" + name + "=" + value;
        lines.push_back(line);
    }
    lines.push_back(std::to_string(parser.HasFailed()) + "@" + std::to_string(parser.GetCurrentLineNum()) + ": " +
                    parser.GetErrorText());
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const char* const kMarks[] = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
    static const KivoFuzz::ScratchFile scratch(".xml");
    const std::string& path = scratch.Write(data + 1, size - 1, kMarks[data[0] & 3]);

    Kivo::XMLParser parser;
    if (!parser.OpenFile(path)) std::abort();
    const std::vector<std::string> fromFile = Read(parser);
    // Bytes that begin like a mark pick another reader themselves.
    const bool plain = (data[0] & 3) == 0 && (size == 1 || data[1] < 0x80);
    if (plain && !std::memchr(data + 1, '\r', size - 1)) {
        Kivo::XMLParser stringParser;
        stringParser.ParseFromString(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
        if (Read(stringParser) != fromFile) std::abort();
    }
    return 0;
}

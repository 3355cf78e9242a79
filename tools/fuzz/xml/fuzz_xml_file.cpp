// The XML reader on a file: the first byte picks the byte-order mark put in
// front of the rest (none, EF BB BF, FF FE, FE FF); the file is read through
// the file layer.

#include "engine/foundation/XMLParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

const std::string& ScratchFile() {
    static const std::string path = [] {
        char pattern[] = "/tmp/fuzz_xml_file-XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd < 0) std::abort();
        close(fd);
        static std::string name = pattern;
        std::atexit([] { unlink(name.c_str()); });
        return name;
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const char* const kMarks[] = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
    const std::string mark = kMarks[data[0] & 3];
    FILE* file = std::fopen(ScratchFile().c_str(), "wb");
    if (!file) std::abort();
    std::fwrite(mark.data(), 1, mark.size(), file);
    std::fwrite(data + 1, 1, size - 1, file);
    std::fclose(file);

    Kivo::XMLParser parser;
    if (!parser.OpenFile(ScratchFile())) std::abort();
    Kivo::XMLElement element;
    while (parser.ReadElement(element)) {}
    return 0;
}

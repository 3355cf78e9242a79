// Every number, entity-coded value and path of every data file passes through
// these helpers, and outside text meets the Windows-1252 codec.

#include "engine/foundation/Common.h"
#include "engine/platform/TextCodec.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace Kivo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    int number;
    if (!StringToInt(text, &number) && number != 0) std::abort();
    double real;
    if (!StringToDouble(text, &real) && real != 0) std::abort();
    Trim(text);

    if (DecodeXmlEntities(EncodeXmlEntities(text)) != text) std::abort();
    if (WideToNarrow(DecodeXmlEntities(NarrowToWide(text))) != DecodeXmlEntities(text)) std::abort();

    const size_t split = text.find('|');
    const std::string relative = text.substr(0, split);
    const std::string base = split == std::string::npos ? std::string() : text.substr(split + 1);
    GetPathFrom(relative, base);
    GetFileName(text, true);
    GetFileDir(text, true);
    FindIgnoreCase(relative.c_str(), base.c_str());

    if (Platform::Utf8ToCp1252(Platform::Cp1252ToUtf8(text)) != text) std::abort();
    Platform::Utf8ToCp1252(text);
    return 0;
}

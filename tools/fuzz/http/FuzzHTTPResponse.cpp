// The HTTP response reader, fed as the network would: in pieces whose size
// the first byte chooses, then the close of the connection.
#include "engine/app/http/HTTPResponseParser.h"

#include <algorithm>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t piece = 1 + data[0] % 64;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const size_t length = size - 1;
    Kivo::HTTPResponseParser parser;
    std::string body;
    for (size_t at = 0; at < length; at += piece) parser.Feed(bytes + at, std::min(piece, length - at), body);
    parser.Finish();
    if (body.size() > length || parser.GetState() == Kivo::HTTPResponseParser::State::NeedMore) std::abort();
    return 0;
}
